/*
 * Starts a headless Chromium as a child process, talks to it over two pipes in NUL-ended JSON
 * messages, and turns that into blocking calls for the tests. Call numbers and writes each
 * command, then reads through Receive until the answer with its number comes. Events read on the
 * way go to Note, which records faults, and into the Events queue, from which WaitFor takes them.
 * The constructor must attach to a page before page commands can be sent, since they carry its
 * Session. The destructor asks the browser to close, reaps it and removes the profile.
 */
#include "browser/chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace browser {

namespace fs = std::filesystem;

// The outer loop is over names, so chromium in the last folder of PATH still wins over
// chromium-browser in the first.
std::string FindChromium() {
    // A chosen program is returned as given, without a look at whether it exists; a bad one shows
    // only when execv fails in the child.
    if (const char* chosen = std::getenv("KYREL_CHROMIUM"); chosen != nullptr && *chosen != '\0') return chosen;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::size_t start = 0;
        while (start <= folders.size()) {
            // The last folder has no colon after it: find gives npos and min cuts it to the
            // length. For "/a:/b" the pieces are 0 to 2 and 3 to 5, then start is 6 and the loop
            // ends.
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
            // An empty piece of PATH leaves a bare name without a parent folder; it is skipped, so
            // the current folder is not searched.
            if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
            start = end + 1;
        }
    }
    return {};
}

Chromium::Chromium() {
    const std::string program = FindChromium();
    if (program.empty()) throw std::runtime_error("no chromium on PATH (tools/ensure_packages.sh installs it)");
    std::string pattern = (fs::temp_directory_path() / "kyrel-chromium-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    Profile = pattern;

    // Close-on-exec keeps the parent's ends out of the browser. If the browser held the writing
    // end of its own command pipe, it would never see that pipe close.
    int commands[2], answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> arguments = {program,
                                          "--headless",
                                          "--disable-gpu",
                                          "--disable-quic",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--hide-scrollbars",
                                          "--mute-audio",
                                          "--user-data-dir=" + Profile + "/profile",
                                          "--remote-debugging-pipe"};
    // Chromium will not start as root with its sandbox; a user keeps it.
    if (::geteuid() == 0) arguments.push_back("--no-sandbox");
    arguments.push_back("about:blank");
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, so this comes after the last push_back: a
    // vector that grows moves its strings and would leave them dangling.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string log = Profile + "/chromium.log";

    Pid = ::fork();
    if (Pid < 0) throw std::runtime_error("fork");
    if (Pid == 0) {
        // The browser's descriptors 3 and 4 are the pipe's ends; its chatter goes to a log.
        const int in = ::dup(commands[0]), out = ::dup(answers[1]);
        // The ends are first copied, because they may themselves be 3 and 4. With pipes on 3 to 6,
        // the copies are 7 and 8, and dup2 onto 3 and 4 then overwrites nothing still needed. It
        // also leaves the new descriptors without close-on-exec. _exit skips the exit handlers and
        // stream buffers the child has inherited from the test.
        if (in < 0 || out < 0 || ::dup2(in, 3) < 0 || ::dup2(out, 4) < 0) ::_exit(127);
        const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFile >= 0) {
            ::dup2(logFile, 1);
            ::dup2(logFile, 2);
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(commands[0]);
    ::close(answers[1]);
    ToBrowser = commands[1];
    FromBrowser = answers[0];

    // Both commands go to the browser itself, as there is no page session yet. With flatten, the
    // page's messages travel over this same pipe, told apart by their sessionId.
    const Json target = Call("Target.createTarget", {{"url", "about:blank"}}, true);
    const Json attached =
        Call("Target.attachToTarget", {{"targetId", target.at("targetId")}, {"flatten", true}}, true);
    Session = attached.at("sessionId").get<std::string>();
    // Events of a domain come only after it is enabled: Page gives the load event Open waits for,
    // the other three feed Note. Enabling them before the first Open means nothing of a load is
    // missed.
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable", "Network.enable"}) Call(domain);
}

Chromium::~Chromium() {
    if (Pid > 0) {
        try {
            // A browser that has already ended makes Call throw; the exception must not leave the
            // destructor, and the wait below still reaps the process.
            Call("Browser.close", Json::object(), true);
        } catch (const std::exception&) {
        }
        // The browser ends once it has closed; a hung one is ended.
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(Pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(Pid, SIGKILL);
                ::waitpid(Pid, &status, 0);
                break;
            }
            // Wait for the pipe to close (the browser's end), not for a time.
            pollfd wait{FromBrowser, POLLIN, 0};
            if (::poll(&wait, 1, 100) > 0) {
                char drain[4096];
                // Late messages are read and dropped, so that the end of the pipe can be reached.
                // A read of 0 means the browser's end is closed, and the blocking waitpid then
                // collects it.
                if (::read(FromBrowser, drain, sizeof drain) <= 0) {
                    ::waitpid(Pid, &status, 0);
                    break;
                }
            }
        }
    }
    if (ToBrowser >= 0) ::close(ToBrowser);
    if (FromBrowser >= 0) ::close(FromBrowser);
    std::error_code ignored;
    if (!Profile.empty()) fs::remove_all(Profile, ignored);
}

Json Chromium::Receive() {
    // The deadline is for one message: Call and WaitFor get a new one with each message they read.
    const auto until = std::chrono::steady_clock::now() + Deadline;
    for (;;) {
        // A read can bring half a message or several. What follows the first NUL stays in Buffer
        // and is handed out by the next calls before the pipe is read again.
        const std::size_t end = Buffer.find('\0');
        if (end != std::string::npos) {
            Json message = Json::parse(Buffer.substr(0, end));
            Buffer.erase(0, end + 1);
            return message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("chromium does not answer");
        pollfd wait{FromBrowser, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // Nothing within the time left: the loop goes round, and the check above ends it with the
        // exception.
        if (ready <= 0) continue;
        char chunk[65536];
        const ssize_t got = ::read(FromBrowser, chunk, sizeof chunk);
        if (got <= 0) throw std::runtime_error("chromium has ended (see its log in " + Profile + ")");
        Buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

void Chromium::Note(const Json& event) {
    const std::string method = event.value("method", "");
    // The conditional gives a temporary object, which the const reference keeps alive to the end
    // of the function.
    const Json& params = event.contains("params") ? event["params"] : Json::object();
    if (method == "Runtime.exceptionThrown") {
        Faults.push_back("exception: " + params["exceptionDetails"].dump());
    } else if (method == "Runtime.consoleAPICalled") {
        const std::string type = params.value("type", "");
        if (type == "error" || type == "assert" || type == "warning") Faults.push_back("console " + type + ": " + params["args"].dump());
    } else if (method == "Log.entryAdded") {
        const Json& entry = params["entry"];
        if (entry.value("level", "") == "error") Faults.push_back("log: " + entry.value("text", "") + " " + entry.value("url", ""));
    } else if (method == "Network.requestWillBeSent") {
        const std::string url = params["request"].value("url", "");
        // rfind from position 0 finds a match only at the start, so these are prefix tests. The
        // page's own file, embedded data and the blank page are no faults.
        if (url.rfind("file:", 0) != 0 && url.rfind("data:", 0) != 0 && url != "about:blank")
            Faults.push_back("request: " + url);
    }
}

Json Chromium::Call(const std::string& method, const Json& params, bool browserLevel) {
    const int id = NextId++;
    Json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!browserLevel) message["sessionId"] = Session;
    // The NUL ends the message on the pipe. It cannot occur earlier, as dump writes control
    // characters as escapes.
    const std::string text = message.dump() + '\0';
    for (std::size_t written = 0; written < text.size();) {
        // A pipe may take only part of a long text, so the rest is written in further rounds.
        const ssize_t put = ::write(ToBrowser, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw std::runtime_error("cannot write to chromium");
        written += static_cast<std::size_t>(put);
    }
    for (;;) {
        Json answer = Receive();
        if (answer.contains("id") && answer["id"] == id) {
            if (answer.contains("error")) throw std::runtime_error(method + ": " + answer["error"].dump());
            return answer.value("result", Json::object());
        }
        // An event that comes before the answer is kept, or a later WaitFor would wait for
        // something already past.
        if (answer.contains("method")) {
            Note(answer);
            Events.push_back(std::move(answer));
        }
    }
}

Json Chromium::WaitFor(const std::string& method) {
    for (;;) {
        for (auto it = Events.begin(); it != Events.end(); ++it) {
            if ((*it)["method"] == method && it->value("sessionId", "") == Session) {
                Json event = *it;
                // The match and everything before it go, what came later stays: with A, B, C
                // queued, waiting for B leaves C. Waits must therefore follow the order of the
                // events. The event is copied first, since erase destroys it.
                Events.erase(Events.begin(), it + 1);
                return event;
            }
        }
        // None of the queued events matched, so only new messages need a look from here on.
        Events.clear();
        Json message = Receive();
        if (message.contains("method")) {
            Note(message);
            Events.push_back(std::move(message));
        }
    }
}

void Chromium::Open(const std::string& hostPath) {
    // A load event left from an earlier page would end the wait below before this file is loaded.
    Events.clear();
    const std::string url = "file://" + fs::absolute(hostPath).string();
    const Json navigated = Call("Page.navigate", {{"url", url}});
    if (navigated.contains("errorText")) throw std::runtime_error("cannot open " + url + ": " + navigated["errorText"].dump());
    WaitFor("Page.loadEventFired");
}

Json Chromium::Evaluate(const std::string& expression) {
    const Json result = Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    if (result.contains("exceptionDetails")) throw std::runtime_error(expression + ": " + result["exceptionDetails"].dump());
    // An expression without a value, such as undefined, has no "value" member and gives a JSON
    // null.
    return result["result"].value("value", Json());
}

void Chromium::Click(double x, double y) {
    // The pointer moves to the point before the button goes down and up, so the page gets the
    // events of a real click, focus included.
    Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    Call("Input.dispatchMouseEvent", {{"type", "mousePressed"}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}});
    Call("Input.dispatchMouseEvent", {{"type", "mouseReleased"}, {"x", x}, {"y", y}, {"button", "left"}, {"clickCount", 1}});
}

std::vector<unsigned char> DecodeBase64(const std::string& text) {
    std::vector<unsigned char> bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else continue;
        // Each character adds six bits, and a byte is taken out as soon as eight are there. "Zg=="
        // gives 25 and 32, together 1632 in 12 bits; shifted right by 4 that is 102, the letter f.
        // The four bits left over are never written, and the padding is skipped like any other
        // foreign character. Bits already used fall off the top of group in time, which unsigned
        // arithmetic allows.
        group = (group << 6) | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace browser
