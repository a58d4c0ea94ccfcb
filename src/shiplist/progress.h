// How the data layer reports progress through a long job: item of count done. The front
// end decides what to show (the editor fills the bar of its status line, the commands
// show nothing); an empty report shows nothing.
#pragma once

#include <functional>

using ProgressReport = std::function<void(int item, int count)>;
