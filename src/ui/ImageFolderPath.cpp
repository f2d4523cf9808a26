/*
 * Turns the program's folder into the window's images folder path.
 */
#include "ui/ImageFolderPath.h"

#include "metafile/ImageFolder.h"

std::string WindowImageFolder(const std::string& programFolder) {
  return FindImageFolder(ImageFolderCandidates(programFolder)).string();
}
