#include "host/odbc/secrets.h"

#include "support/prologue.h"

namespace headerdtc::secrets_test {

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

}  // namespace headerdtc::secrets_test
