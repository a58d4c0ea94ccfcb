// Headless Chromium for the page's browser tests, driven through its DevTools protocol
// over a pipe (--remote-debugging-pipe: the browser reads commands on its descriptor 3
// and writes answers and events on 4, each message a JSON text ended by a NUL byte).
//
// Every run has a fresh profile in its own mkdtemp folder, removed at the end; nothing
// waits for a fixed time: each wait is for a message, with a deadline that only a hung
// browser reaches.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace browser {

using Json = nlohmann::json;

// The chromium to run: $KYREL_CHROMIUM, else the first of chromium, chromium-browser on
// PATH; "" when there is none.
std::string FindChromium();

class Chromium {
public:
    // Starts the browser with a blank page and attaches to it.
    Chromium();
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // A command to the page (or, browserLevel, to the browser); returns its result and
    // throws std::runtime_error for an error answer or a browser that does not answer.
    Json Call(const std::string& method, const Json& params = Json::object(), bool browserLevel = false);
    // Waits for the next event of that name from the page (events that came earlier and
    // were not yet waited for count).
    Json WaitFor(const std::string& method);
    // Loads a file and waits until its load event has fired.
    void Open(const std::string& hostPath);
    // The value of a JavaScript expression in the page.
    Json Evaluate(const std::string& expression);
    // A left click at a point of the viewport, as the mouse gives it.
    void Click(double x, double y);

    // What the page reported as wrong so far: exceptions, console errors, log errors
    // (a blocked load among them), and every request for something that is not in the file.
    const std::vector<std::string>& Problems() const { return Faults; }

private:
    Json Receive();  // the next message, with the deadline
    void Note(const Json& event);

    int Pid = -1;
    int ToBrowser = -1, FromBrowser = -1;
    std::string Profile;
    std::string Session;
    int NextId = 1;
    std::string Buffer;
    std::deque<Json> Events;
    std::vector<std::string> Faults;
    std::chrono::seconds Deadline{60};
};

// The bytes of a base64 text (the screenshots of Page.captureScreenshot).
std::vector<unsigned char> DecodeBase64(const std::string& text);

}  // namespace browser
