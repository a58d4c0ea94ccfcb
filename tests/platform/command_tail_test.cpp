// The command tail: host arguments in DOS form, help switches kept, letters in upper
// case as the DOS runtime handed them over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

class CommandTailTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kyrel98-tail-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Root = pattern;
        OldDirectory = fs::current_path();
        fs::current_path(Root);
        platform::ResetFileState();
    }
    void TearDown() override {
        platform::ResetFileState();
        fs::current_path(OldDirectory);
        fs::remove_all(Root);
    }
    std::string Root;
    fs::path OldDirectory;
};

TEST_F(CommandTailTest, BuildsTheTailFromHostArguments) {
    const std::string here = platform::DosPath(Root);  // C:\tmp\kyrel98-tail-...
    struct Case {
        std::vector<std::string> Arguments;
        std::string Tail;
    };
    const Case cases[] = {
        {{}, ""},
        {{"/?"}, "/?"},
        {{"/h"}, "/h"},
        {{"/?/H"}, "/?/H"},
        {{"/home/me/vgap"}, "C:\\home\\me\\vgap"},
        {{"/home/me/vgap/"}, "C:\\home\\me\\vgap"},
        {{"/hx"}, "C:\\hx"},  // a path, not a switch
        {{"/H/"}, "C:\\H"},
        {{"vgap"}, here + "\\vgap"},
        {{"./x"}, here + "\\x"},
        {{"foo/hello"}, here + "\\foo\\hello"},
        {{"../up"}, platform::DosPath(fs::path(Root).parent_path()) + "\\up"},
        {{"citt\xC3\xA0"}, here + "\\citt\x85"},
        {{"/home/me/vgap", "/?"}, "C:\\home\\me\\vgap /?"},
        {{"", "/h"}, "/h"},
        {{"C:\\VGAP"}, "C:\\VGAP"},  // already a DOS path
        {{"c:\\citt\xC3\xA0"}, "c:\\citt\x85"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::BuildCommandTail(c.Arguments), c.Tail) << testing::PrintToString(c.Arguments);
}

TEST_F(CommandTailTest, ArrivesWithLettersInUpperCase) {
    platform::SetCommandTail("  c:\\vgap\\citt\x85 /h /?");
    EXPECT_EQ(platform::CommandTail(), "C:\\VGAP\\CITT\x85 /H /?");  // only a-z change
    platform::SetCommandTail("");
    EXPECT_EQ(platform::CommandTail(), "");
}

TEST_F(CommandTailTest, HostPathsAreNeverTakenForTheHelpSwitch) {
    for (const std::string path : {"/home/x", "foo/hello", "/hullspec", "/?x"}) {
        platform::SetCommandTail(platform::BuildCommandTail({path}));
        const std::string tail = platform::CommandTail();
        EXPECT_EQ(tail.find("/H"), std::string::npos) << path << " -> " << tail;
        EXPECT_EQ(tail.find("/?"), std::string::npos) << path << " -> " << tail;
    }
    platform::SetCommandTail(platform::BuildCommandTail({"/home/x"}));
    EXPECT_EQ(platform::CommandTail(), "C:\\HOME\\X");
}

TEST_F(CommandTailTest, ResetEmptiesTheTail) {
    platform::SetCommandTail("C:\\VGAP");
    platform::ResetFileState();
    EXPECT_EQ(platform::CommandTail(), "");
}

}  // namespace
