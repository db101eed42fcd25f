// TfEnvSetting: values taken from the environment once, before main() runs.

#include <pxr/base/tf/envSetting.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

PXR_NAMESPACE_OPEN_SCOPE

TF_DEFINE_ENV_SETTING(OCELON_TEST_ENV_BOOL, false, "A bool setting of the tests.");
TF_DEFINE_ENV_SETTING(OCELON_TEST_ENV_INT, 3, "An int setting of the tests.");
TF_DEFINE_ENV_SETTING(OCELON_TEST_ENV_STRING, "fallback", "A string setting of the tests.");

PXR_NAMESPACE_CLOSE_SCOPE

PXR_NAMESPACE_USING_DIRECTIVE

namespace {

// The variables are changed here, after launch: the settings keep what they had.
void ChangeTheVariables() {
    setenv("OCELON_TEST_ENV_BOOL", "true", 1);
    setenv("OCELON_TEST_ENV_INT", "99", 1);
    setenv("OCELON_TEST_ENV_STRING", "changed", 1);
}

TEST(TfEnvSettings, UnsetVariablesGiveTheDefaults) {
    ChangeTheVariables();
    EXPECT_FALSE(TfGetEnvSetting(OCELON_TEST_ENV_BOOL));
    EXPECT_EQ(TfGetEnvSetting(OCELON_TEST_ENV_INT), 3);
    EXPECT_EQ(TfGetEnvSetting(OCELON_TEST_ENV_STRING), "fallback");
}

// Run with OCELON_TEST_ENV_BOOL=Yes, OCELON_TEST_ENV_INT=" 12 apples",
// OCELON_TEST_ENV_STRING=text.
TEST(TfEnvSettings, VariablesSetAtLaunchAreParsed) {
    ChangeTheVariables();
    EXPECT_TRUE(TfGetEnvSetting(OCELON_TEST_ENV_BOOL));
    EXPECT_EQ(TfGetEnvSetting(OCELON_TEST_ENV_INT), 12);
    EXPECT_EQ(TfGetEnvSetting(OCELON_TEST_ENV_STRING), "text");
}

// Run with OCELON_TEST_ENV_BOOL=2 and OCELON_TEST_ENV_STRING set but empty.
TEST(TfEnvSettings, OnlyTrueWordsAndOneAreTrueAndEmptyIsUnset) {
    EXPECT_FALSE(TfGetEnvSetting(OCELON_TEST_ENV_BOOL));
    EXPECT_EQ(TfGetEnvSetting(OCELON_TEST_ENV_STRING), "fallback");
}

}  // namespace
