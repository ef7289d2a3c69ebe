#include "host/odbc/odbc_data_source.h"
#include "host/odbc/secrets.h"
#include "translation_database.h"

namespace headerdtc::data_source_test {

// A site with an odbc.ini of its own.
class SitesDataSource : public Test {
  protected:
    SitesDataSource() {
        settings.siteFolder = folder.path();
        settings.odbcIni = folder / "odbc.ini";
    }
    void ini(const std::string& text) { folder.write("odbc.ini", text); }
    std::string connectString(const std::string& text) {
        return findDataSource(text, settings).connectString;
    }
    std::string failureOf(const std::string& text) {
        return errorOf<RuntimeError>([&] { connectString(text); });
    }

    TempFolder folder;
    OdbcDatabase::Settings settings;
};

TEST_F(SitesDataSource, StandsInThePlaceOfItsNameAndLosesAgainstTheConnectString) {
    ini("; comment\n"
        "[Other]\nDriver = No\n"
        "[orvane]\n"
        "Description = a;b\n"
        "Driver = Some Driver\r\n"
        "# comment\n"
        "Servername = db.example\n"
        "Username = nobody\n"
        "Password = geheim\n"
        "Port=\n"
        "Set = a;{b}\n"
        "[Orvane2]\nDatabase = wrong\n");
    EXPECT_EQ(connectString("DSN=Orvane;UID=WWWappsOrvane;PWD="),
              "UID=WWWappsOrvane;DRIVER=Some Driver;Servername=db.example;Password=geheim;"
              "Set={a;{b}}}");
    EXPECT_EQ(connectString(" dsn = {Orvane} ; server={x;y} ;Pwd={p}}q}"),
              " server={x;y} ;Pwd={p}}q};DRIVER=Some Driver;Username=nobody;Set={a;{b}}}");
    EXPECT_THAT(findDataSource("DSN=Orvane;PWD={p}}q}", settings).passwords, ElementsAre("p}q"));
    EXPECT_THAT(findDataSource("DSN=Orvane;PWD=", settings).passwords, ElementsAre("geheim"));
}

TEST_F(SitesDataSource, ItsDatabaseIsAFileOfTheSiteOnlyForADriverOfFiles) {
    folder.write("orvane", "");
    std::filesystem::create_directory(folder / "sub");
    folder.write("sub/t.db", "");
    const auto databaseOf = [this](const std::string& driver, const std::string& database) {
        ini("[Orvane]\nDriver = " + driver + "\nDatabase = " + database + "\n");
        const std::string text = connectString("DSN=Orvane");
        const auto begin = text.find("Database=") + 9;
        return text.substr(begin, text.find(';', begin) - begin);
    };
    const std::string site = folder.path().string();
    EXPECT_EQ(databaseOf("SQLite3", "orvane"), site + "/orvane");
    EXPECT_EQ(databaseOf("/usr/lib/libsqlite3odbc.so", "./sub/../orvane"), site + "/orvane");
    EXPECT_EQ(databaseOf("SQLite3", site + "/sub/t.db"), site + "/sub/t.db");
    EXPECT_EQ(databaseOf("SQLite3", ":memory:"), ":memory:");
    EXPECT_EQ(databaseOf("Some Driver", "sub/t.db"), site + "/sub/t.db");
    EXPECT_EQ(databaseOf("PostgreSQL Unicode", "orvane"), "orvane");
    EXPECT_EQ(databaseOf("MariaDB Unicode", "orvane"), "orvane");
}

TEST_F(SitesDataSource, WhatIsMissingIsSaidWithItsFile) {
    EXPECT_EQ(numberOf([&] { connectString("DSN=Orvane"); }), 53);
    EXPECT_THAT(failureOf("DSN=Orvane"), HasSubstr(settings.odbcIni.string()));
    ini("[Orvane]\nDatabase = x\n");
    EXPECT_THAT(failureOf("DSN=Nowhere;PWD=geheim"),
                AllOf(HasSubstr("Data source name not found"), HasSubstr("[Nowhere]"),
                      HasSubstr(settings.odbcIni.string())));
    EXPECT_THAT(failureOf("UID=a"), HasSubstr("[DEFAULT]"));
    EXPECT_THAT(failureOf("DSN=Orvane"), HasSubstr("names no Driver"));
}

// The driver would make a file of that name, or of the whole connect string's.
TEST_F(SitesDataSource, OfFilesNeedsOneThatIsThereWhereverItIsDescribed) {
    const std::string file = folder.write("t.sqlite", "").string();
    const std::string own = folder.write("own.ini", "").string();
    setenv("ODBCINI", own.c_str(), 1);
    const std::string missing = (folder / "lost.sqlite").string();
    const struct {
        std::string lines, connectString, failure;
    } cases[] = {
        {"Databas = t.sqlite", "",
         "odbc.ini:1 has no Database, the path of SQLite's file; is "
         "Databas in line 3 meant for it?"},
        {"DB = t.sqlite", "", "odbc.ini:1 has no Database"},
        {"Database =", "", "odbc.ini:1 has no Database"},
        {"\nDATABASE = lost.sqlite", "", missing + ", the Database of [Lite"},
        {"\nDATABASE = lost.sqlite", "", "odbc.ini:4"},
        {"Database = .", "", "File not found"},
        {"Database = file:" + missing + "?mode=rwc", "", missing},
        {"Database = t.sqlite", "DSN=Lite8;Database=" + missing,
         "the Database of the connect string"},
        {"", "DRIVER=SQLite3;DB=" + file, "the connect string has no Database"},
        {"", "DRIVER=SQLite3;Database={a;b}", "/a;b, the Database of the connect string"},
    };
    int number = 0;
    for (const auto& each : cases) {
        // Names of their own: ODBC remembers what it has read in its own files.
        const std::string name = "Lite" + std::to_string(++number);
        const std::string section = "[" + name + "]\nDriver = SQLite3\n" + each.lines + "\n";
        ini(section);
        folder.write("own.ini", section);
        const std::string text = each.connectString.empty() ? "DSN=" + name : each.connectString;
        settings.odbcIni = folder / "odbc.ini";
        EXPECT_THAT(failureOf(text), HasSubstr(each.failure)) << each.lines;
        settings.odbcIni.clear();
        EXPECT_THAT(failureOf(text),
                    HasSubstr(each.connectString.empty() ? "own.ini:" : each.failure))
            << each.lines;
    }
    EXPECT_EQ(connectString("Driver=SQLite3; dataBase = {" + file + "}"),
              "Driver=SQLite3;Database=" + file + ";Timeout=30000");
    unsetenv("ODBCINI");
}

// Its driver manager would end the program.
TEST_F(SitesDataSource, WhatIsLongerThanOdbcTakesIsRefusedWithItsLine) {
    const std::string longest(1000, 'x'), longer(1001, 'x');
    ini("[A]\nDriver = " + longest + "\n[B]\n\nDriver = " + longer + "\n[C]\nDriver = x\n" +
        longer + " = 1\n[" + longer + "]\nDriver = x\n");
    EXPECT_EQ(connectString("DSN=A"), "DRIVER=" + longest);
    EXPECT_EQ(numberOf([&] { connectString("DSN=B"); }), 380);
    EXPECT_THAT(failureOf("DSN=B"),
                HasSubstr("odbc.ini:5: the value of Driver has 1001 characters; ODBC takes 1000"));
    EXPECT_THAT(failureOf("DSN=C"), HasSubstr("odbc.ini:8: a key"));
    for (const std::string& text :
         {"DSN=" + longer, "DRIVER=" + longer, "DRIVER=x;" + longer + "=1"})
        EXPECT_THAT(failureOf(text), HasSubstr("in the connect string"));
}

TEST_F(SitesDataSource, ADriverIsToldWhatItNeedsUnlessTheAuthorHas) {
    settings.connectTimeout = std::chrono::seconds(3);
    settings.statementTimeout = std::chrono::seconds(7);
    ini("[Maria]\nDriver = /x/libmaodbc.so\nREAD_TIMEOUT = 5\n"
        "[Lite]\nDriver = /x/libsqlite3odbc.so\nDatabase = :memory:\n"
        "[Postgres]\nDriver = /x/psqlodbcw.so\n");
    EXPECT_EQ(connectString("DSN=Maria;conn_timeout=9"),
              "conn_timeout=9;DRIVER=/x/libmaodbc.so;READ_TIMEOUT=5;WRITE_TIMEOUT=7;OPTION=2");
    EXPECT_EQ(connectString("DSN=Maria;conn_timeout=9;WRITE_TIMEOUT=1;Options=6"),
              "conn_timeout=9;WRITE_TIMEOUT=1;Options=6;DRIVER=/x/libmaodbc.so;READ_TIMEOUT=5");
    EXPECT_EQ(connectString("DSN=Lite"),
              "DRIVER=/x/libsqlite3odbc.so;Database=:memory:;Timeout=7000");
    EXPECT_EQ(connectString("DSN=Postgres"), "DRIVER=/x/psqlodbcw.so");
    EXPECT_TRUE(findDataSource("DSN=Lite", settings).boundsStatements);
    EXPECT_FALSE(findDataSource("DSN=Postgres", settings).boundsStatements);
}

TEST_F(SitesDataSource, AConnectStringThatNamesADriverNeedsNoFile) {
    EXPECT_EQ(connectString("DRIVER={Some Driver};Database=x;;odd"),
              "DRIVER={Some Driver};Database=x;odd");
    settings.odbcIni.clear();
    EXPECT_THAT([&] { connectString("DSN=No such thing;UID=a;PWD="); },
                ThrowsMessage<RuntimeError>(HasSubstr("[No such thing] is in none")));
}

TEST(Secrets, AreMaskedHoweverTheyAreWritten) {
    const std::pair<const char*, const char*> texts[] = {
        {"DSN=Orvane;UID=a;PWD=hush;Option=2", "DSN=Orvane;UID=a;PWD=***;Option=2"},
        {"pwd = { hu;sh}}x };DSN=b", "pwd = ***;DSN=b"},
        {"DSN=b;Password=hu\"sh", "DSN=b;Password=***"},
        {"[a]\npassword = \"hush\" # of b\n", "[a]\npassword = *** # of b\n"},
        {"postgresql://me:hu@sh:5432/x", "postgresql://me:***@sh:5432/x"},
        {"see http://me:hu:sh@host:80/ for more", "see http://me:***@host:80/ for more"},
        {"DSN=b;PWD=hu;sh;me;UID=a", "DSN=b;PWD=***;UID=a"},
        {"DSN=b;PWD=hush; see there", "DSN=b;PWD=***; see there"},
        {"PWD=", "PWD="},
        {"PWD=;UID=a", "PWD=;UID=a"},
        {"DSN=b;PWD={never closed", "DSN=b;PWD=***"},
    };
    for (const auto& [text, masked] : texts)
        EXPECT_EQ(maskSecrets(text), masked);
}

TEST(Secrets, NothingElseIsTouched) {
    for (const char* text :
         {"password authentication failed for user \"a\"", "FATAL: no password supplied",
          "PWDX=1; NOPWD=2", "http://host:80/a", "UPDATE I18NTEXT SET TEXT = 'it''s'", "", "="})
        EXPECT_EQ(maskSecrets(text), text);
}

}  // namespace headerdtc::data_source_test
