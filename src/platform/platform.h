// The platform layer: everything the program needs from the machine it runs on.
//
// The program was designed for a DOS PC: a 640 x 480 sixteen-colour VGA screen, the
// int 33h mouse driver, the BIOS keyboard and the DOS file system. This layer gives the
// code above it exactly those behaviours on Linux, with two backends behind one
// interface: an SDL2 window for people and a headless backend with scripted input for
// tests. Nothing above this header knows which backend runs.
//
// Every failure of an operation here throws platform::Failure carrying the DOS-era
// failure code (53 file not found, 76 path not found, ...). Whether it is caught is the
// caller's business.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------------
// Failures and the end of the program

// Failure codes as the program reports them in its fatal-error report.
enum FailureCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    OutOfStringSpace = 14,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIOError = 57,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// A failed platform operation. Code is one of FailureCode; Path is the DOS path the
// operation worked on (empty when none); what() is a short English description.
struct Failure : std::runtime_error {
    Failure(int code, const std::string& what, std::string path = {});
    int Code;
    std::string Path;
};

// Maps a host errno value to the failure code a DOS program would have seen.
int FailureCodeFromErrno(int hostErrno);

// Thrown to end the program; it unwinds to main, which returns Status.
// 0 normal end, 1 fatal-error report, 2 bad host usage or script, 3 script exhausted.
struct ProgramEnd {
    int Status;
};

// Thrown by ReadKey once SIGTERM, SIGHUP or SIGINT has arrived (the handler only notes
// the signal; the program ends at its next poll by unwinding, so that whatever it must
// keep or remove on the way is kept or removed). Signal is the signal's number; the
// run then ends with status 128 + Signal, as a shell reports a process ended by it.
struct Interrupted {
    int Signal;
};

// ---------------------------------------------------------------------------------
// Graphics screen: 640 x 480 palette indices and a 16-entry VGA DAC of 6-bit components.

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Converts one 6-bit DAC component (0..63) to 8 bits (0..255) for display.
uint8_t DacTo8Bit(int component);

// The picture as the program drew it. Pixels[y * ScreenWidth + x] is a palette index.
struct Screen {
    std::array<uint8_t, ScreenWidth * ScreenHeight> Pixels{};
    std::array<std::array<uint8_t, 3>, 16> Palette{};  // red, green, blue, 0..63 each
    bool GraphicsMode = false;
    // Viewport (clip window); coordinates of primitives are relative to (ViewX1, ViewY1)
    // while ViewportSet is true.
    bool ViewportSet = false;
    int ViewX1 = 0, ViewY1 = 0, ViewX2 = ScreenWidth - 1, ViewY2 = ScreenHeight - 1;
    // Raised by every change of a pixel or a palette entry; backends present on change.
    uint64_t ChangeCount = 0;
};

// The one screen of the program.
Screen& TheScreen();

// Enters the 640 x 480 sixteen-colour mode: clears the screen to 0, sets the standard
// sixteen-colour palette, resets the viewport. In the window backend the window shows.
void EnterGraphicsMode();
// Leaves graphics for text output. In the window backend the window goes away and the
// text goes to standard output.
void EnterTextMode();
// Writes one line of text (code page 437) in text mode.
void PrintLine(std::string_view cp437Text);
// The same for a note to the user about how the run ended (where unsaved edits were kept
// after a signal): to standard error, as host programs write their notes.
void PrintNote(std::string_view cp437Text);

// Sets palette entry index (0..15) to red, green, blue (0..63 each). Anything out of
// range throws Failure(IllegalFunctionCall). Changes what is already on the screen.
void SetPaletteEntry(int index, int red, int green, int blue);

// Primitives. Colours are palette indices; a colour outside 0..15 uses its low 4 bits.
// Everything is clipped to the screen (and to the viewport while one is set) and never
// writes out of bounds.
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // absolute screen coordinates; 0 outside the screen
void DrawLine(int x1, int y1, int x2, int y2, int colour);
// Line with real end points; they are rounded to the nearest integer, halves to even.
void DrawLineF(double x1, double y1, double x2, double y2, int colour);
void DrawRectangle(int x1, int y1, int x2, int y2, int colour);  // outline; corners in any order
void FillRectangle(int x1, int y1, int x2, int y2, int colour);  // corners in any order
void DrawCircle(int cx, int cy, int radius, int colour);
// Arc of the circle from startAngle to endAngle, radians, counter-clockwise from the
// positive x axis (y grows downwards on the screen, so counter-clockwise as seen).
void DrawArc(int cx, int cy, int radius, double startAngle, double endAngle, int colour);
// A circle outline flood-filled with its own colour.
void FillDisc(int cx, int cy, int radius, int colour);

// Rounds a real to the nearest integer, halves to even.
int RoundHalfEven(double value);

// Viewport: clip window (x1, y1)-(x2, y2), absolute corners, with the coordinates of
// later primitives relative to its top-left corner. ResetViewport goes back to the
// whole screen with absolute coordinates.
void SetViewport(int x1, int y1, int x2, int y2);
void ResetViewport();

// Screen blocks in the planar block format: two 16-bit little-endian words, width and
// height in pixels; then for each row, top to bottom, the four bit planes 0..3, each
// (width + 7) / 8 bytes, leftmost pixel in the most significant bit.
size_t BlockSize(int width, int height);
// Saves the rectangle (x1, y1)-(x2, y2), absolute, inclusive, corners in any order.
std::vector<uint8_t> SaveBlock(int x1, int y1, int x2, int y2);
// Draws a block with its top-left corner at (x, y), replacing the pixels. Parts off
// the screen are clipped. A block whose header asks for more bytes than given throws
// Failure(IllegalFunctionCall).
void PutBlock(int x, int y, const uint8_t* data, size_t size);

// Pixels given as bit rows, drawn like the other primitives (viewport-relative, clipped):
// bit i of rows[r] set paints the pixel (x + i, y + r) in colour; clear bits leave the
// screen as it is. For pictures made once from primitives (the font's glyphs).
void DrawBitRows(int x, int y, const uint32_t* rows, int rowCount, int colour);
// Runs draw on a blank screen of its own (all pixels 0, no viewport) and returns the
// pixels it left there (row by row, 640 x 480); the screen itself, its viewport and its
// change count stay as they were, and no backend sees the drawing.
std::vector<uint8_t> DrawOffscreen(const std::function<void()>& draw);

// ---------------------------------------------------------------------------------
// Mouse driver: int 33h as a DOS mouse driver answers it.

// What the interrupt vector 33h points to.
struct InterruptVector {
    uint16_t Segment = 0;
    uint16_t Offset = 0;
    uint8_t FirstByte = 0;  // the byte at Segment:Offset (0xCF: a bare IRET)
};
InterruptVector ReadMouseVector();

// Registers of an int 33h call. Functions: 0 reset (AX = 0xFFFF when installed, else
// 0; hide counter -1, pointer at the screen centre), 1 show (counter up, never above
// 0), 2 hide (counter down), 3 read (BX buttons: 1 left, 2 right, 4 middle; CX x,
// DX y), 4 set position (CX, DX).
struct MouseRegisters {
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
};
void MouseInterrupt(MouseRegisters& registers);

// How the emulated machine's mouse driver looks; tests and --no-mouse choose.
enum class MouseDriverSetup {
    Installed,   // a working driver
    NoVector,    // interrupt vector 0:0
    IretVector,  // vector points to a bare IRET
    ResetFails,  // vector set, reset answers AX = 0
};
void ConfigureMouseDriver(MouseDriverSetup setup);
int MouseHideCounter();  // the driver's counter; the pointer shows while it is 0

// ---------------------------------------------------------------------------------
// Keyboard and the polling pump.

// Reads a key without waiting: "" when none is waiting, one byte for an ordinary key,
// byte 0 followed by the scan code for an extended key. Every call is one poll of the
// program: the window backend presents a changed frame and paces the loop here, the
// headless backend advances its script here.
// Throws Interrupted when a termination signal has arrived since the last poll.
std::string ReadKey();
// The key for a typed character the program cannot hold (one code page 437 lacks, or one
// that would become a control byte): byte 0 and 255, a code no BIOS key has. A field
// that takes such characters can tell the user instead of losing them without a word.
inline std::string UntypableKey() { return std::string("\0\xFF", 2); }

// The polling loop's own timer, told before a ReadKey: without input the loop changes the
// screen by itself after that many polls, the coming one counted (the caret's blink). It
// holds for the next ReadKey only. The window backend lets a poll with nothing pending
// wait for the next host event or until that timer is due (without one, for the next
// host event), and then runs the polls the wait stood for at once, so an idle window
// hardly ever wakes and the caret keeps its time. The headless backend never waits.
void SetPollTimer(int polls);

// The window's title as the window manager shows it, in UTF-8. It starts as
// DefaultWindowTitle.
inline constexpr const char* DefaultWindowTitle = "Kyrel 98";
void SetWindowTitle(const std::string& utf8Title);

// The window's close button (the script's "close"): it queues Esc, which closes an open
// dialog as the key would, and leaves a request that this takes, true once per press.
// The main screen takes it at every pass and asks the exit question, so a close pressed
// while a dialog was open is not lost.
bool TakeCloseRequest();

// ---------------------------------------------------------------------------------
// DOS file namespace over the host file system.
//
// Paths are DOS paths in code page 437: "\" separators ("/" accepted), drive C: is
// the host root, relative paths start at the current directory, and a path that starts
// with the text of a bound folder (below) starts at that exact host folder. Each
// component is the exact name when there is one, else the one entry that differs only
// in case or looks the same as DOS shows it; among several the platform never guesses
// (the name is kept as given). A bare name of one of the program's own files
// (KYREL98.DLL, KYREL98.TXT, RESOURCE.PLN) not found in the current directory is looked
// up beside the executable and in the installed data folder; while a language is set
// (SetProgramFileLanguage), the language's subfolder of the current directory and of
// those folders comes first.

// The host path a DOS path names (resolved as above; a missing last component keeps
// the name as given).
std::string HostPath(const std::string& dosPath);
// The language whose subfolder of each program file folder is searched first for a
// program file ("en": <folder>/en/KYREL98.TXT); "" searches the folders alone.
void SetProgramFileLanguage(const std::string& code);
// The program's own sample ship list: the host path of the first folder "sample" with a
// HULLSPEC.DAT in it among the program file folders (beside the executable, the installed
// data folder), "" when there is none.
std::string ProgramSampleFolder();
// The DOS form of a host path: /home/me/vgap -> C:\home\me\vgap.
std::string DosPath(const std::string& hostPath);

// Bound folders. A DOS text cannot name every host folder (case twins, names that code
// page 437 cannot show, a "\" inside a host name), so a folder the program opens is
// bound: its DOS text, with or without the final "\", is tied to the exact host folder,
// and every DOS path that starts with that text reaches that folder. The latest binding
// of a text wins; UnbindFolder takes it back and the one before holds again.
void BindFolder(const std::string& dosFolder, const std::string& hostFolder);
void UnbindFolder(const std::string& dosFolder);
// The host folder dosFolder is bound to; "" when it is not bound.
std::string BoundFolder(const std::string& dosFolder);
// The host folders a DOS folder text can name, for the program to choose among: when
// some name it exactly (each part the exact entry, or several parts joined by "\" that
// are one host name), those; otherwise every folder whose parts differ only in case or
// look the same as DOS shows them. None when nothing fits.
std::vector<std::string> FolderCandidates(const std::string& dosFolder);
// The names of the entries in its folder that a DOS file path can name: the one chosen
// before; else every entry of that DOS name when there are twins (hullspec.dat and
// HULLSPEC.DAT: the exact one is no better than the other); else the exact name alone
// when it is there; else the look-alikes, in byte order.
std::vector<std::string> FileCandidates(const std::string& dosPath);
// Every entry of its folder that is the same DOS name as dosPath's last part (names that
// differ only in case: hullspec.dat and HULLSPEC.DAT), in byte order. Two or more are
// twins, which the program never chooses between by itself.
std::vector<std::string> DosNameTwins(const std::string& dosPath);
// Makes dosPath name the entry hostName of its folder from now on (a user's choice
// among FileCandidates or twins), even over an entry of exactly dosPath's name.
void ChooseFileName(const std::string& dosPath, const std::string& hostName);
// Folders are listed once: a name that needs the folder's entries (the one that differs
// only in case, or looks the same) is found in its kept listing, which holds while the
// folder's modification time stays as it was (every entry made, renamed or removed in
// it changes that). ForgetFolderListings drops them all: the editor calls it whenever a
// folder is opened, so an open lists each folder once. FolderListingCount: the folders
// listed since the start (or the listings of one host folder), for tests.
void ForgetFolderListings();
int FolderListingCount();
int FolderListingCount(const std::string& hostFolder);
// A host path for the screen: code page 437, each character it lacks as "{41C}".
std::string ShowableHostPath(std::string_view utf8);

// One editor per folder: the advisory lock (flock on the folder itself, so that a
// read-only folder can be locked and nothing is created in it) that the run holds on
// the folder it has open. The kernel releases it when the process ends.
enum class FolderLock { Held, HeldByAnother, NoFolder };
// Takes the lock of dosFolder for this run, giving up the one held before.
FolderLock LockFolder(const std::string& dosFolder);
void ReleaseFolderLock();
// True when another process holds the lock of dosFolder (never for the one this run holds).
bool LockedByAnother(const std::string& dosFolder);

// Scratch files of the run live in a private folder (mode 0700) made on first use under
// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp, and removed when the run ends. They are
// plain files, never synced. ScratchFile gives the DOS path of one.
std::string ScratchFile(const std::string& name);

// UTF-8 text for a terminal or a window title: the control characters (below 0x20, DEL
// and the C1 range) as escapes ("\n", "\t", "\r", "\x1b", "\x85"), everything else as
// it is. The window title and the program's lines in text mode are shown so.
std::string EscapedText(std::string_view utf8);

// Code page 437 <-> UTF-8 (bytes that have no CP437 form become '?').
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);

// What a DOS path finally names, its symbolic links followed (a dangling one too): the
// folder (DOS path, ending with "\") and the name (code page 437) of the last entry, and
// the file's device and inode when it exists. Two paths with the same device and inode
// are one file, whatever names and links lead there.
struct FileIdentity {
    bool Exists = false;
    uint64_t Device = 0, Inode = 0;
    std::string FinalFolder;
    std::string FinalName;
};
FileIdentity IdentifyFile(const std::string& dosPath);

// Existence of a file by a directory search (regular files only).
bool FileExists(const std::string& dosPath);
bool FolderExists(const std::string& dosPath);
// False when the folder exists but this user may not create files in it (true for a
// folder that is not there: that failure is the operation's to tell). Not counted.
bool FolderWritable(const std::string& dosPath);
void DeleteFile(const std::string& dosPath);

// Binary files, read or written by byte position. OpenForReading fails on a missing
// file; OpenForUpdate creates a missing file and never empties an existing one.
int OpenForReading(const std::string& dosPath);
int OpenForUpdate(const std::string& dosPath);
// Reads up to count bytes at position; returns how many there were (short at the end).
size_t ReadAt(int handle, int64_t position, void* buffer, size_t count);
void WriteAt(int handle, int64_t position, const void* buffer, size_t count);
int64_t FileLength(int handle);
void CloseFile(int handle);

// Whole files. They are written by the transactions (transaction.h): CommitFiles,
// WriteOutputFile.
std::vector<uint8_t> ReadWholeFile(const std::string& dosPath);

// Text files, line by line. Reading accepts CR LF and LF; lines carry no line end.
std::vector<std::string> ReadTextLines(const std::string& dosPath);
// Creates (or empties) a text file for writing lines with CR LF.
int CreateTextFile(const std::string& dosPath);
void WriteTextLine(int handle, std::string_view line);

// Memory-block file: byte 0xFD, 16-bit segment, 16-bit offset, 16-bit length, the bytes.
void SaveMemoryBlock(const std::string& dosPath, uint16_t segment, uint16_t offset,
                     const uint8_t* data, uint16_t length);
// Loads the bytes of a memory-block file; a file that does not start with 0xFD throws
// Failure(BadFileMode).
std::vector<uint8_t> LoadMemoryBlock(const std::string& dosPath);

// The current directory in DOS form, without a trailing "\" (except for the root).
std::string CurrentDirectory();

// The command tail: what follows the program name, as DOS hands it over (host paths
// in DOS form, switches such as /? kept).
std::string CommandTail();

// Runs an external program and waits for it. "EDIT file" shows a UTF-8 copy of the code
// page 437 text file with the user's editor, in the terminal or a terminal emulator, or
// else with the desktop's viewer (xdg-open). Returns false when the program could not be
// started (for EDIT: when nothing could show the file). A headless run never starts an
// editor: there "EDIT file" returns false at once.
bool RunExternalProgram(const std::string& commandLine);

// The memory available to the program now, in bytes.
uint64_t FreeMemory();

// Replaces "%1".."%9" in text by the values in order (a mark without a value stays as
// it is); the values themselves are not searched again. Every message with values is
// filled by this, after its translation, so that a translation may order them freely.
std::string FillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

// Notes of the host on standard error, in the interface language. The layer of the
// translations installs its lookup (Italian UTF-8 message id to UTF-8 text) before the
// host runs; without one a note is its Italian id. Its values fill the placeholders.
using HostMessageLookup = std::string (*)(std::string_view italianUtf8);
void SetHostMessageLookup(HostMessageLookup lookup);
std::string HostMessage(std::string_view italianUtf8, std::initializer_list<std::string_view> values = {});

// ---------------------------------------------------------------------------------
// Test hooks.

// Makes the n-th file operation from now (1 = the next one) fail with the given code.
// 0 switches injection off. File operations are opens, reads, writes, closes, deletes.
void InjectFileFailure(int operationNumber, int code);
// The number of file operations done since start or the last reset.
int FileOperationCount();

}  // namespace platform
