// The detail panel of the current item.
#pragma once

#include <string>

void DrawDetailPanel();

// The caption of the hull panel's race column ("&Progetto disponibile a :"); its hot-key
// letter is the Alt key of the hull availability dialog.
std::string AvailabilityCaption();
