// The detail panel of the current item.
#pragma once

void DrawDetailPanel();
