// Damaged and hostile metafiles give "not a valid metafile: REASON" and nothing else: no read
// outside the data (the sanitizer build checks), no unbounded allocation, no endless loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ErrorTexts.h"
#include "TestFiles.h"
#include "WmfTestFiles.h"
#include "metafile/WmfFormat.h"
#include "metafile/WmfReader.h"

namespace {

// The message ReadWmf throws, or "" when it reads the file.
std::string ReadError(const TBytes& file) {
  // Only EAppError is caught, so any other exception passes out of this helper and fails the
  // calling test. An empty result therefore means ReadWmf returned normally.
  try {
    ReadWmf(file);
  } catch (const EAppError& e) {
    return EnglishText(e);
  }
  return "";
}

// Expected offsets below add the byte sizes of earlier records to this value. Each record is 6
// header bytes plus 2 bytes a word, so one pen record of 5 words takes 16 bytes and the next
// record starts at kFirst + 16.
constexpr int kFirst = 40;  // offset of the first record after both headers

// One row per kind of damage; name only labels a failing row in the test output.
struct DamagedCase {
  const char* name;
  TBytes file;
  std::string reason;
};

// Builds the record-and-offset part of a reason, for example At("POLYGON", 40) gives "POLYGON
// record at byte 40".
std::string At(const char* record, int offset) {
  return std::string(record) + " record at byte " + std::to_string(offset);
}

TEST(WmfDamaged, EachDamageGivesItsReason) {
  // The loop runs 4097 times, one more save than the 4096 allowed. Each SAVEDC has no words and
  // takes 6 bytes, so the refused one is at kFirst + 4096 * 6.
  TBytes saves;
  for (int i = 0; i <= 4096; ++i) {
    TBytes r = Rec(wmf::kSaveDC, {});
    saves.insert(saves.end(), r.begin(), r.end());
  }
  // A complete pen record, used twice in one row to overflow the header's object table of 1.
  TBytes pen = Rec(wmf::kCreatePenIndirect, {0, 1, 0, 0, 0});
  // From the select and delete rows, WithRecords gives a table of 1 object unless its second
  // argument says otherwise. Indexes start at 0, so object 1 is already outside a table of 1. In
  // the viewport row the three records before the polyline take 10, 10 and 14 bytes, which puts
  // the polyline at kFirst + 34. In the bitmap row, 65536 * 32768 is 2^31 pixels, far above the
  // limit of 2^24.
  const DamagedCase cases[] = {
      {"empty file", {}, "the header is too short for its contents"},
      {"placeable header only", Placeable(), "the header is too short for its contents"},
      {"not a metafile type", Join({Placeable(), Header(0, 7), Eof()}),
       "the header is not a metafile header"},
      {"header of the wrong size", Join({Header(0, 1, 12), Eof()}),
       "the header is not a metafile header"},
      {"empty bounding box", Join({Placeable(0, 0, 0, 800), Header(0), Eof()}),
       "the bounding box is empty"},
      {"no units per inch", Join({Placeable(0, 0, 10, 10, 0), Header(0), Eof()}),
       "the header gives 0 units per inch"},
      {"no end record", Join({Placeable(), Header(0)}), "the file ends without an end record"},
      {"cut inside a record header", Join({Placeable(), Header(0), TBytes{4, 0, 0}}),
       "the file ends inside a record header at byte 40"},
      {"record size 0", WithRecords({RecWithSize(0, wmf::kPolygon, {})}),
       At("POLYGON", kFirst) + " is shorter than a record header"},
      {"record size past the end", WithRecords({RecWithSize(50, wmf::kPolyline, {2, 0, 0, 1, 1})}),
       At("POLYLINE", kFirst) + " runs past the end of the file"},
      {"record without a name runs past the end",
       WithRecords({RecWithSize(50, 0x0626, {15, 4, 1})}),
       At("0x0626", kFirst) + " runs past the end of the file"},
      {"record size of 4 G words", WithRecords({RecWithSize(0xFFFFFFFF, wmf::kLineTo, {1, 1})}),
       At("LINETO", kFirst) + " runs past the end of the file"},
      {"polygon counts more points than it holds",
       WithRecords({Rec(wmf::kPolygon, {3, 0, 0, 1, 1})}),
       At("POLYGON", kFirst) + " counts more points than it holds"},
      {"polyline count of 65535", WithRecords({Rec(wmf::kPolyline, {-1, 0, 0})}),
       At("POLYLINE", kFirst) + " counts more points than it holds"},
      {"poly-polygon counts more polygons than it holds",
       WithRecords({Rec(wmf::kPolyPolygon, {9, 3, 0, 0})}),
       At("POLYPOLYGON", kFirst) + " counts more polygons than it holds"},
      {"poly-polygon rings add up to more points than it holds",
       WithRecords({Rec(wmf::kPolyPolygon, {2, 30000, 30000, 0, 0, 1, 1})}),
       At("POLYPOLYGON", kFirst) + " counts more points than it holds"},
      {"text longer than its record", WithRecords({Rec(wmf::kTextOut, {40, 0x4241, 0, 0})}),
       At("TEXTOUT", kFirst) + " is too short for its contents"},
      {"negative text length", WithRecords({Rec(wmf::kTextOut, {-2, 0x4241, 0, 0})}),
       At("TEXTOUT", kFirst) + " has a negative text length"},
      {"extended text longer than its record",
       WithRecords({Rec(wmf::kExtTextOut, {0, 0, 300, 0, 0x4241})}),
       At("EXTTEXTOUT", kFirst) + " is too short for its contents"},
      {"extended text without its box", WithRecords({Rec(wmf::kExtTextOut, {0, 0, 0, 2, 0})}),
       At("EXTTEXTOUT", kFirst) + " is too short for its contents"},
      {"pen record cut short", WithRecords({Rec(wmf::kCreatePenIndirect, {0, 1})}),
       At("CREATEPENINDIRECT", kFirst) + " is too short for its contents"},
      {"font record cut short", WithRecords({Rec(wmf::kCreateFontIndirect, {-12, 0, 0})}),
       At("CREATEFONTINDIRECT", kFirst) + " is too short for its contents"},
      {"select beyond the object table", WithRecords({Rec(wmf::kSelectObject, {5})}),
       At("SELECTOBJECT", kFirst) + " names object 5 of a table of 1"},
      {"delete beyond the object table", WithRecords({Rec(wmf::kDeleteObject, {1})}),
       At("DELETEOBJECT", kFirst) + " names object 1 of a table of 1"},
      {"select with an empty table", WithRecords({Rec(wmf::kSelectObject, {0})}, 0),
       At("SELECTOBJECT", kFirst) + " names object 0 of a table of 0"},
      {"more objects than the table holds", WithRecords({pen, pen}),
       At("CREATEPENINDIRECT", kFirst + 16) +
           " creates more objects than the header's table of 1 holds"},
      {"bitmap header of unknown size", WithRecords({StretchDibWith(Dib(20, 2, 1, 24, 0, 4))}),
       At("STRETCHDIB", kFirst) + " has a bitmap header of unknown size"},
      {"bitmap without pixels", WithRecords({StretchDibWith(Dib(40, 0, 1, 24, 0, 4))}),
       At("STRETCHDIB", kFirst) + " has a bitmap without pixels"},
      {"bitmap of 2^31 pixels", WithRecords({StretchDibWith(Dib(40, 65536, 32768, 1, 0, 4))}),
       At("STRETCHDIB", kFirst) + " has a bitmap of more than 16777216 pixels"},
      {"bitmap whose rows run past the record",
       WithRecords({StretchDibWith(Dib(40, 2, 3, 24, 0, 4))}),
       At("STRETCHDIB", kFirst) + " has a bitmap whose pixels run past the record"},
      {"colour table longer than the record",
       WithRecords({StretchDibWith(Dib(40, 2, 1, 8, 200, 4))}),
       At("STRETCHDIB", kFirst) + " has a colour table longer than the record"},
      {"bitmap header cut short",
       WithRecords({Rec(wmf::kStretchDib, {0x20, 0xCC, 0, 1, 2, 0, 0, 100, 200, 0, 0, 40, 0})}),
       At("STRETCHDIB", kFirst) + " is too short for its contents"},
      {"a viewport scaled up without bound",
       WithRecords({Rec(wmf::kSetViewportExt, {32767, 32767}), Rec(wmf::kSetWindowExt, {1, 1}),
                    Rec(wmf::kScaleViewportExt, {1, 32767, 1, 32767}),
                    Rec(wmf::kPolyline, {2, 0, 0, 30000, 30000})}),
       At("POLYLINE", kFirst + 34) + " maps its coordinates or sizes out of range"},
      {"thousands of saved states", WithRecords({saves}),
       At("SAVEDC", kFirst + 4096 * 6) + " saves more than 4096 states"},
  };
  // All rows are checked even after one fails, and each failure names its row.
  for (const DamagedCase& c : cases) {
    EXPECT_EQ(ReadError(c.file), "not a valid metafile: " + c.reason) << c.name;
  }
}

TEST(WmfDamaged, CutAtEveryRecordBoundaryTheEndRecordIsMissing) {
  std::vector<std::size_t> offsets;
  // offsets receives the start of each record of the sample, so each cut below ends on a whole
  // record.
  TBytes good = RichSample(&offsets);
  ASSERT_EQ(ReadError(good), "");
  // Requires enough records for the loop to cover many record kinds.
  ASSERT_GT(offsets.size(), 30u);
  for (std::size_t cut : offsets) {
    TBytes file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // A cut on a record boundary leaves only whole records, so the one expected reason is the
    // missing end record.
    EXPECT_EQ(ReadError(file), "not a valid metafile: the file ends without an end record")
        << "cut at " << cut;
  }
}

TEST(WmfDamaged, CutAtEveryByteGivesAnError) {
  TBytes good = RichSample();
  // cut = 0 gives the empty file. The last cut leaves off only the final byte, so no prefix is
  // complete.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    TBytes file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // rfind with position 0 checks that the message starts with the prefix. An empty result, from
    // a file that read, fails this check too, so every prefix must be refused.
    EXPECT_EQ(ReadError(file).rfind("not a valid metafile: ", 0), 0u) << "cut at " << cut;
  }
}

TEST(WmfDamaged, ChangedBytesGiveAPictureOrAnError) {
  // Every byte of the sample set to a few telling values, one at a time: each file must read or
  // be refused with the reader's own error; anything else escapes this loop and fails the test.
  TBytes good = RichSample();
  std::size_t refused = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    // 0x7F and 0x80 sit on either side of the sign bit of a byte; 0x00 and 0xFF are its extremes.
    for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      TBytes file = good;
      file[i] = value;
      std::string error = ReadError(file);
      if (!error.empty()) {
        ++refused;
        EXPECT_EQ(error.rfind("not a valid metafile: ", 0), 0u) << "byte " << i;
      }
    }
  }
  // Makes sure at least one change was refused, so the error path was reached and not only files
  // that still read.
  EXPECT_GT(refused, 0u);
}

TEST(WmfDamaged, UnsupportedBitmapsAreLeftOutNotRefused) {
  // 16 bits a pixel and palette-index colours are valid metafile content the reader does not
  // draw; the rest of the picture still shows.
  TBytes dib16 = StretchDibWith(Dib(40, 2, 1, 16, 0, 2));
  TBytes paletteIndices = StretchDibWith(Dib(40, 2, 1, 24, 0, 4));
  paletteIndices[10] = 1;  // colour usage: palette indices
  TBytes line = Rec(wmf::kPolyline, {2, 0, 0, 5, 5});
  // Of the three records only the polyline gives an item. The two bitmaps are skipped without an
  // error.
  EXPECT_EQ(ReadWmf(WithRecords({dib16, paletteIndices, line})).items.size(), 1u);
}

// The one read step of every reader of picture files: a regular file within the metafile limit,
// read whole, or an error that names the file.
TEST(WmfDamaged, PictureFileIsReadWholeOrRefusedBeforeReading) {
  TempFolder folder("tectoplan-picture");
  const std::string small = folder.File("small.wmf");
  // The length 9 is given so the embedded NUL and the bytes after it are written. The check below
  // shows the file comes back byte for byte.
  std::ofstream(small, std::ios::binary) << std::string("\xd7\xcd\xc6\x9a\0rest", 9);
  EXPECT_EQ(ReadPictureFile(small), std::string("\xd7\xcd\xc6\x9a\0rest", 9));

  const std::string large = folder.File("large.wmf");
  // An empty file grown with resize_file reaches the limit without writing its bytes.
  std::ofstream(large, std::ios::binary).close();
  std::filesystem::resize_file(large, kWmfMaxFileSize + 1);
  try {
    ReadPictureFile(large);
    // Reached only when ReadPictureFile returns, which this test treats as a failure.
    FAIL() << "no error";
  } catch (const EAppError& e) {
    EXPECT_EQ(EnglishText(e), "Unable to read the picture " + large +
                                  ": not a valid metafile: the file is larger than 16 MiB");
  }
  // Exactly the limit is accepted and read whole, so the bound is inclusive.
  std::filesystem::resize_file(large, kWmfMaxFileSize);
  EXPECT_EQ(ReadPictureFile(large).size(), kWmfMaxFileSize);
}

TEST(WmfDamaged, MissingFileAndFolderAreNamedInTheError) {
  try {
    // The reason after the path is the system's text for the failed open.
    LoadWmfFile("/nonexistent/Panel_Flat.wmf");
    FAIL() << "no error";
  } catch (const EAppError& e) {
    EXPECT_EQ(EnglishText(e),
              "Unable to read the picture /nonexistent/Panel_Flat.wmf: No such file or directory");
  }
  try {
    // A folder path exists, so the reason differs from the missing file above.
    LoadWmfFile(TEST_DATA_DIR);
    FAIL() << "no error";
  } catch (const EAppError& e) {
    EXPECT_EQ(EnglishText(e),
              std::string("Unable to read the picture ") + TEST_DATA_DIR + ": Is a directory");
  }
}

}  // namespace
