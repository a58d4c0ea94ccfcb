// A hull's picture on the screen: the record the data layer loads (LoadPictureRecord),
// its five colours in palette entries 1 to 5, its image inside a black sunken frame.
#pragma once

// Loads picture pictureNumber into the picture buffer, sets palette entries 1..5 (with
// the colour words exchanged for hulls 49, 104 and 105), and draws it framed with its
// top-left corner at (x, y). Every failure, also a record that ends beyond the end of
// the file, draws the sunken field "Not available" in its place instead.
void LoadHullPicture(int x, int y, int pictureNumber, int hullNumber);

// Draws the picture in the buffer again, framed at (x, y), without touching the palette;
// "Not available" when the last load failed or nothing was loaded.
void PutPicture(int x, int y);
