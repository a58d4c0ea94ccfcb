// The command tail: host arguments in DOS form and bound to the exact host folder given,
// help switches kept (in upper case), names as given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class CommandTailTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = test_support::MakeTempFolder("kyrel98-tail");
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
        {{"/h"}, "/H"},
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
        {{"", "/h"}, "/H"},
        {{"C:\\VGAP"}, "C:\\VGAP"},  // already a DOS path
        {{"c:\\citt\xC3\xA0"}, "c:\\citt\x85"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::BuildCommandTail(c.Arguments), c.Tail) << testing::PrintToString(c.Arguments);
}

TEST_F(CommandTailTest, ArrivesWithTheNamesAsGiven) {
    platform::SetCommandTail("  c:\\vgap\\citt\x85 /H /?");
    EXPECT_EQ(platform::CommandTail(), "c:\\vgap\\citt\x85 /H /?");  // only the leading blanks go
    platform::SetCommandTail("");
    EXPECT_EQ(platform::CommandTail(), "");
}

// Each host folder is bound to its DOS text, so the text reaches that folder and no
// other that looks the same: a case twin, a twin that code page 437 cannot tell apart,
// a folder whose name holds a backslash beside the path it looks like.
TEST_F(CommandTailTest, EachFolderIsBoundToTheExactHostFolder) {
    for (const char* name : {"Game", "game", "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "a\\b", "a/b",
                             "with spaces"})
        fs::create_directories(fs::path(Root) / name);
    for (const char* name : {"game", "Game", "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "a\\b", "a/b", "with spaces"}) {
        const std::string tail = platform::BuildCommandTail({name});
        EXPECT_EQ(platform::HostPath(tail + "\\HULLSPEC.DAT"), Root + "/" + name + "/HULLSPEC.DAT") << name;
        EXPECT_EQ(platform::BoundFolder(tail + "\\"), Root + "/" + name) << name;
    }
    EXPECT_EQ(platform::BuildCommandTail({Root + "/\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0"}), platform::DosPath(Root) + "\\????")
        << "the display stays the DOS form";
}

TEST_F(CommandTailTest, HostPathsAreNeverTakenForTheHelpSwitch) {
    for (const std::string path : {"/home/x", "foo/hello", "/hullspec", "/?x"}) {
        platform::SetCommandTail(platform::BuildCommandTail({path}));
        const std::string tail = platform::CommandTail();
        EXPECT_EQ(tail.find("/H"), std::string::npos) << path << " -> " << tail;
        EXPECT_EQ(tail.find("/?"), std::string::npos) << path << " -> " << tail;
    }
    platform::SetCommandTail(platform::BuildCommandTail({"/home/x"}));
    EXPECT_EQ(platform::CommandTail(), "C:\\home\\x");
}

TEST_F(CommandTailTest, ResetEmptiesTheTail) {
    platform::SetCommandTail("C:\\VGAP");
    platform::ResetFileState();
    EXPECT_EQ(platform::CommandTail(), "");
}

}  // namespace
