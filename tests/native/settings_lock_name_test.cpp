// The lock name of a settings file.
#include <gtest/gtest.h>
#include "core/settings/settings_lock_name.h"

// Spelling must not matter: the same path in another case or with forward slashes gives one name,
// while serial S2 or no serial at all gives another.
TEST(SettingsLockName, OneNamePerFileWhateverItsSpelling)
{
    std::string name = SettingsLockName("C:\\Data\\Calibration Files\\Corvane32_S1.CAL");
    EXPECT_EQ(name, SettingsLockName("c:\\data\\calibration files\\corvane32_s1.cal"));
    EXPECT_EQ(name, SettingsLockName("C:/Data/Calibration Files/Corvane32_S1.CAL"));
    EXPECT_NE(name, SettingsLockName("C:\\Data\\Calibration Files\\Corvane32_S2.CAL"));
    EXPECT_NE(name, SettingsLockName("C:\\Data\\Calibration Files\\Corvane32.CAL"));
    // The name holds no backslash and begins with the instrument prefix followed by
    // "SettingsFile.".
    EXPECT_EQ(std::string::npos, name.find('\\'));
    EXPECT_EQ(0u, name.find("Corvane32.SettingsFile."));
}
