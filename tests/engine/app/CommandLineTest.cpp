// The command line: every flag, and bad input rejected with a message (the caller prints usage, exit 2).
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

using namespace engine;

// Feeds argument lists straight to ParseCommandLine and checks the two things it hands back: the
// filled AppOptions on success, the error text on failure. The first test passes a full set of
// flags in one call and reads each option back, so a flag that swallowed its neighbour's value
// would show. The second runs a table of bad inputs, each parsed alone.
TEST(CommandLineTest, ParsesEveryFlag) {
    AppOptions o;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--frames", "10", "--seconds", "2.5", "--seed", "42", "--data-dir",
                                  "/tmp/d", "--scene", "Level1", "--dump", "out.json", "--input", "in.json",
                                  "--screenshot", "s.png", "--content", "c", "--check-content"},
                                 o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_FLOAT_EQ(o.seconds, 2.5f);
    // The seed is optional. A seed that was never stored would read as 0 here and fail against 42.
    EXPECT_EQ(o.seed.value_or(0), 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.dumpFile, "out.json");
    EXPECT_EQ(o.inputFile, "in.json");
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_TRUE(o.checkContent);
}

TEST(CommandLineTest, RejectsBadInputWithAMessageNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The seed 99999999999 is all digits, yet it is refused because it is above 4294967295, the
    // largest 32-bit unsigned value. "--scene --headless" shows that a following flag is not taken
    // as the value.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seed", "99999999999"}, "--seed needs a whole number"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        // Every number is read the same strict way, whatever the flag.
        {{"--seconds", "0x1p3"}, "--seconds needs a number"},
        {{"--seconds", " 5"}, "--seconds needs a number"},
        {{"--seconds", "5 "}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--frames", " 5"}, "--frames needs a whole number"},
        {{"--frames", "+5"}, "--frames needs a whole number"},
        {{"--seed", ""}, "--seed needs a whole number"},
        // An empty value is never taken as "use the default".
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--dump", ""}, "--dump needs a file name"},
        {{"--input", ""}, "--input needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
    };
    for (const Case& c : cases) {
        // Options and message are new for each case, so text left by an earlier failure cannot
        // satisfy a later check.
        AppOptions o;
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    }
}
