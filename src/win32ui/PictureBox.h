// The picture boxes of the Windows window: a placeable metafile read through the program's
// bounded reader and played by the system, stretched to the box.
#pragma once

#include <windows.h>

#include <span>
#include <string>

// The window class of a picture box; registered once per process.
const wchar_t* PictureBoxClass();

// Shows the picture file at path in box, stretched to it. Raises EAppError PictureRead naming
// the file when it cannot be read or the system cannot play it; the box then shows none.
void LoadPictureBox(HWND box, const std::string& path);

// Whether box shows a picture.
bool PictureBoxHasPicture(HWND box);

// The picture of a placeable metafile's bytes as the system plays it, stretched to its frame;
// nothing when the bytes are not a placeable metafile or the system refuses them.
HENHMETAFILE PlaceableToEnhanced(std::span<const unsigned char> bytes);
