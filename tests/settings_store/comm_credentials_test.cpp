// The application name and password the driver opens the communication library with: from
// the registry when they are set there, the library's own otherwise.
#include <gtest/gtest.h>

#include "instrument/comm_credentials.h"
#include "kvx_communication.h"
#include "settings_store/settings_store_support.h"

namespace {
constexpr char kKey[] = "Software\\KVX-Velmont\\Corvane32";
}

TEST(CommCredentials, RegistryValuesReplaceTheLibraryDefaults)
{
    settings_store::RegistryValue application(HKEY_CURRENT_USER, kKey, "CommApplicationName");
    settings_store::RegistryValue password(HKEY_CURRENT_USER, kKey, "CommPassword");
    CommCredentials c = ReadCommCredentials();
    EXPECT_EQ(kKvxDefaultApplication, c.application);
    EXPECT_EQ(kKvxDefaultPassword, c.password);

    application.SetText("Colour Lab");
    password.SetText("another secret");
    c = ReadCommCredentials();
    EXPECT_EQ("Colour Lab", c.application);
    EXPECT_EQ("another secret", c.password);
}

TEST(CommCredentials, ValuesAreReadSafelyOrNotAtAll)
{
    settings_store::RegistryValue password(HKEY_CURRENT_USER, kKey, "CommPassword");
    password.Set(REG_SZ, "abc", 3);   // stored without its terminator
    EXPECT_EQ("abc", ReadCommCredentials().password);

    DWORD number = 7;
    password.Set(REG_DWORD, &number, sizeof number);
    EXPECT_EQ(kKvxDefaultPassword, ReadCommCredentials().password) << "a value that is no text";

    std::string tooLong(400, 'p');
    password.SetText(tooLong);
    EXPECT_EQ(kKvxDefaultPassword, ReadCommCredentials().password) << "a value longer than the buffer";
}
