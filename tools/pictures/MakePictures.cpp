// Writes the program's pictures into a folder: make_pictures FOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Pictures.h"

// Writes each picture from DrawPictures as a binary file named by its fileName in the folder.
// Returns 2 on a wrong argument count and 1 at the first failed write, keeping the files already
// written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  // Makes any missing parent folders too, and throws if it cannot.
  std::filesystem::create_directories(folder);
  for (const TPicture& picture : DrawPictures()) {
    std::ofstream out(folder / picture.fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture.bytes.data()),
              static_cast<std::streamsize>(picture.bytes.size()));
    // The stream's state covers both a failed open and a short write, so this one check catches
    // either.
    if (!out) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n",
                   (folder / picture.fileName).string().c_str());
      return 1;
    }
  }
  return 0;
}
