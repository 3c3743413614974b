/*
 * Makes launch tokens from tick counts and checks that they are accepted from the tick of their
 * making up to, but not including, the end of the window.
 */
#include "util/LaunchToken.h"

#include <gtest/gtest.h>

TEST(LaunchTokenTest, AcceptedOnlyWithinTheWindowAfterItsMaking)
{
    for (const std::uint32_t made : {0u, 123456u, 0xFFFFFF00u}) {
        const wxString token = MakeLaunchToken(made);
        EXPECT_TRUE(token.IsNumber()) << token;
        EXPECT_TRUE(IsLaunchTokenFresh(token, made)) << made;
        EXPECT_TRUE(IsLaunchTokenFresh(token, made + kLaunchTokenWindowMs - 1)) << made;
        EXPECT_FALSE(IsLaunchTokenFresh(token, made + kLaunchTokenWindowMs)) << made;
        // For a token made at tick 0, made - 1 wraps to 4294967295, and it must still be refused.
        EXPECT_FALSE(IsLaunchTokenFresh(token, made - 1)) << made;
    }
    // The token is not the plain tick count.
    EXPECT_NE(MakeLaunchToken(123456), "123456");
}

TEST(LaunchTokenTest, MalformedTokensCountAsZero)
{
    const std::uint32_t late = 1000000;
    for (const char* text : {"", "12a", "-5", "4294967296", "99999999999", " 1"})
        EXPECT_FALSE(IsLaunchTokenFresh(text, late)) << text;
    EXPECT_TRUE(IsLaunchTokenFresh("4294967296", 10));  // read as 0, made at tick 0
}
