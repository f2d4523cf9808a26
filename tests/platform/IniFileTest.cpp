/*
 * Checks IniDocument, which keeps a configuration file's bytes, answers ReadString and HasSection
 * lookups, and rewrites only the lines that WriteString touches. The reading cases pin down
 * several rules: sections and keys match without regard to case or surrounding blanks, one pair of
 * quotes is removed, and only the first of duplicate sections or keys counts. The writing cases
 * check that Text() gives back every byte that was not touched, including the byte-order mark,
 * garbage and line ends. Files as other tools leave them are covered too: CR CR LF, lone CRs,
 * NULs, control characters, and UTF-16 with a mark, which reads as UTF-8 and is written back as
 * UTF-16.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace {

using platform::IniDocument;

// The text as UTF-16 code units in the given byte order, after the byte-order mark. Each char of
// ascii is one unit; extra units follow as they are (unpaired surrogates included).
std::string Utf16(bool bigEndian, std::string_view ascii,
                  std::initializer_list<char16_t> extra = {}, std::string_view more = {}) {
  // The mark comes first: FE FF opens big-endian text and FF FE little-endian text, so a case can
  // drop it with substr(2).
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Appends one code unit as two bytes, high byte first for big-endian. For example, 0x0141 gives
  // 01 41 big-endian and 41 01 little-endian.
  const auto unit = [&](char16_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  for (char c : ascii) {
    // Going through unsigned char keeps a byte above 0x7F from sign-extending into a unit such as
    // 0xFF80.
    unit(static_cast<unsigned char>(c));
  }
  for (char16_t u : extra) {
    unit(u);
  }
  // Because more follows extra, a non-ASCII unit can sit inside an otherwise ASCII line, as in
  // "Name=" … "\r\n".
  for (char c : more) {
    unit(static_cast<unsigned char>(c));
  }
  return out;
}

TEST(IniDocument, ReadsLikeTheProfileFunctions) {
  // The leading EF BB BF is the UTF-8 byte-order mark; it must not become part of the first line,
  // or [Config] would not be found.
  const IniDocument doc(
      "\xEF\xBB\xBF[Config]\r\n"
      "Locales=pl\r\n"
      "[  project  ]\r\n"
      "  Panel Type \t=\t 7  \r\n"
      "Panel type=8\r\n"
      "Quoted=\"  12,5 \"\r\n"
      "Single='x'\r\n"
      "Half=\"x\r\n"
      "Note=3 ; comment\r\n"
      "Empty=\r\n"
      "no equals sign\r\n"
      "[Project]\r\n"
      "Layer count=9\r\n");
  // A nullopt in expected means ReadString must report the key as absent, which is not the same as
  // an empty value.
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  // "[  project  ]" answers "Project" and "  Panel Type \t" answers "panel type": blanks around a
  // name are dropped and case is ignored on both sides.
  const Case cases[] = {
      {"config", "LOCALES", "pl"},
      {"Project", "panel type", "7"},    // the first matching key wins
      {"Project", "Quoted", "  12,5 "},  // one pair of quotes removed, blanks inside kept
      {"Project", "Single", "x"},
      {"Project", "Half", "\"x"},
      {"Project", "Note", "3 ; comment"},  // no inline comments
      {"Project", "Empty", ""},
      {"Project", "Layer count", std::nullopt},  // only the first [Project] section is read
      {"Project", "no equals sign", ""},         // a line without "=" is its key with no value
      {"Missing", "Locales", std::nullopt},
  };
  for (const auto& c : cases) {
    // Streaming the section and key names the failing case.
    EXPECT_EQ(doc.ReadString(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
}

TEST(IniDocument, WritesKeyByKeyAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  // Every case writes Panel type=1 into [Project]. A replaced line becomes name=value, with the
  // name as the file spells it and its blanks dropped, but it keeps its place and its line end. A
  // new key goes after the section's last non-blank line, so blank lines before the next section
  // stay where they are.
  const Case cases[] = {
      {"new document", "", "[Project]\r\nPanel type=1\r\n"},
      {"replaced in place, name as spelt", "[project]\n  panel TYPE = 4 \nX=1\n",
       "[project]\npanel TYPE=1\nX=1\n"},
      {"added after the last non-blank line of its section", "[Project]\nX=1\n\n\n[Other]\nY=2\n",
       "[Project]\nX=1\nPanel type=1\n\n\n[Other]\nY=2\n"},
      {"section appended without a blank line", "[Other]\r\nY=2\r\n",
       "[Other]\r\nY=2\r\n[Project]\r\nPanel type=1\r\n"},
      {"final line end added before appending", "[Other]\nY=2",
       "[Other]\nY=2\n[Project]\nPanel type=1\n"},
      {"key added to a last section without final line end", "[Project]\nX=1",
       "[Project]\nX=1\nPanel type=1\n"},
      {"line ends of the file kept", "[Project]\nX=1\r\n", "[Project]\nX=1\r\nPanel type=1\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[Project]\r\n",
       "\xEF\xBB\xBF[Project]\r\nPanel type=1\r\n"},
      {"garbage kept byte for byte", "\x01\x02 junk\xff\n[Project]\n",
       "\x01\x02 junk\xff\n[Project]\nPanel type=1\n"},
  };
  for (const auto& c : cases) {
    // Not const, since WriteString changes the text.
    IniDocument doc(c.before);
    doc.WriteString("Project", "Panel type", "1");
    EXPECT_EQ(doc.Text(), c.after) << c.name;
    // Reading back checks that the line just written is found by the same rules that read files.
    EXPECT_EQ(doc.ReadString("Project", "Panel type"), "1") << c.name;
  }
}

// Files that went through other editors and transfers than the one that wrote them.
TEST(IniDocument, ReadsFilesWrittenElsewhere) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    const char* key;
    std::optional<std::string> expected;
  };
  // The rules pinned here: CR, LF and CR CR LF each end a line. A NUL ends a value and the blanks
  // before it are dropped. VT, FF and Ctrl-Z count as blanks around names and values but stay
  // inside a value. A header ends at its first ']'. A line without '=' matches only a key spelt
  // exactly like the whole line.
  const Case cases[] = {
      {"CR CR LF line ends", "[Project]\r\r\nLayer count=3\r\r\nX=1\r\r\n", "Layer count", "3"},
      {"a lone CR at the end", "[Project]\r\nLayer count=3\r", "Layer count", "3"},
      {"CR CR LF after a section name", "[Project]\r\r\nX=1\r\r\n", "X", "1"},
      {"VT, FF and Ctrl-Z around names and values",
       "\f[\vProject\x1A]\x1A\n\v Layer count\f=\x1A 3\v\f\x1A\n", "layer count", "3"},
      {"blanks inside a value kept", "[Project]\nX= a\vb \r\r\n", "X", "a\vb"},
      {"a key line without \"=\" before the key's own line",
       "[Project]\nLayer count\nLayer count=3\n", "Layer count", ""},
      {"a line without \"=\" names no other key", "[Project]\nLayer\nLayer count=3\n",
       "Layer count", "3"},
      {"UTF-16 LE with its mark", Utf16(false, "[Project]\r\nLayer count=3\r\n"), "Layer count",
       "3"},
      {"UTF-16 BE with its mark", Utf16(true, "[Project]\r\nLayer count=3\r\n"), "Layer count",
       "3"},
      {"UTF-16 text comes back as UTF-8",
       Utf16(false, "[Project]\r\nName=", {u'\u0141', u'\u00F3', 0xD83D, 0xDE00}, "\r\n"), "Name",
       "\xC5\x81\xC3\xB3\xF0\x9F\x98\x80"},
      {"UTF-16 mark, odd last byte", Utf16(false, "[Project]\r\nX=1") + "\x41", "X", "1"},
      {"UTF-16 bytes without a mark are single bytes",
       Utf16(false, "[Project]\r\nX=1\r\n").substr(2), "X", std::nullopt},
      {"lone CR line ends", "[Project]\rLayer count=3\rX=1\r", "Layer count", "3"},
      {"a lone CR inside a value ends its line", "[Project]\r\nLayer count=3\r4\r\n", "Layer count",
       "3"},
      {"a value ends at a NUL", "[Project]\nLayer count=3\0junk\n"s, "Layer count", "3"},
      {"blanks before a NUL are dropped", "[Project]\nX= 12 \0 \n"s, "X", "12"},
      {"a NUL in a UTF-16 value", Utf16(false, "[Project]\r\nX=7", {0, u'9'}, "\r\n"), "X", "7"},
      {"a header with a second ']'", "[Project]]\nX=1\n", "X", "1"},
      {"a header with a comment that holds brackets", "[Project] ; see [notes]\nX=1\n", "X", "1"},
  };
  for (const auto& c : cases) {
    // Only reading happens here, so the document is const.
    const IniDocument doc(c.bytes);
    EXPECT_EQ(doc.ReadString("Project", c.key), c.expected) << c.name;
    // Reading must never convert the encoding or the line ends of what it holds.
    EXPECT_EQ(doc.Text(), c.bytes) << c.name << ": read alone, nothing changes";
  }
}

TEST(IniDocument, WritesBackFilesWrittenElsewhere) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // New lines copy the first line's end where that is LF, CR LF or CR CR LF. A file of lone CRs
  // and an empty UTF-16 document get CR LF instead. A replaced line keeps its own end.
  const Case cases[] = {
      {"CR CR LF: the line end of a replaced line kept, new lines as the first line",
       "[Project]\r\r\nLayer count=3\r\r\n[Other]\r\r\n",
       "[Project]\r\r\nLayer count=5\r\r\nX=1\r\r\n[Other]\r\r\n"},
      {"a lone CR at the end is a line end", "[Project]\nLayer count=3\r",
       "[Project]\nLayer count=5\rX=1\n"},
      {"lone CR line ends kept, new lines CR LF", "[Project]\rLayer count=3\r[Other]\rY=2\r",
       "[Project]\rLayer count=5\rX=1\r\n[Other]\rY=2\r"},
      {"a section added to a file of lone CRs", "[Other]\rY=2\r",
       "[Other]\rY=2\r[Project]\r\nLayer count=5\r\nX=1\r\n"},
      {"a key line without \"=\" is the line replaced", "[Project]\nLayer count\nLayer count=3\n",
       "[Project]\nLayer count=5\nLayer count=3\nX=1\n"},
      {"UTF-16 LE, other lines kept, an unpaired surrogate included",
       Utf16(false, "[Project]\r\nNote=", {0xD800, u'x', 0xDC01}, "\r\nLayer count=3\r\n"),
       Utf16(false, "[Project]\r\nNote=", {0xD800, u'x', 0xDC01}, "\r\nLayer count=5\r\nX=1\r\n")},
      {"UTF-16 BE", Utf16(true, "[Project]\r\nLayer count=3\r\n"),
       Utf16(true, "[Project]\r\nLayer count=5\r\nX=1\r\n")},
      {"UTF-16 with an odd last byte keeps it at the end", Utf16(false, "[Other]\r\n") + "\x41",
       Utf16(false, "[Other]\r\n[Project]\r\nLayer count=5\r\nX=1\r\n") + "\x41"},
      {"UTF-16 mark alone", Utf16(false, ""),
       Utf16(false, "[Project]\r\nLayer count=5\r\nX=1\r\n")},
  };
  for (const auto& c : cases) {
    IniDocument doc(c.before);
    // The first write replaces Layer count and the second appends X after it, so both the replace
    // path and the append path run on each file.
    doc.WriteString("Project", "Layer count", "5");
    doc.WriteString("Project", "X", "1");
    EXPECT_EQ(doc.Text(), c.after) << c.name;
    // Parsing Text() again checks that the written bytes, UTF-16 included, read back through the
    // ordinary reading path.
    const IniDocument again(doc.Text());
    EXPECT_EQ(again.ReadString("Project", "Layer count"), "5") << c.name;
  }
}

TEST(IniDocument, WrittenTextThatIsNoUtf8BecomesReplacementCharactersInUtf16) {
  // The mark alone makes the document UTF-16, even with no text.
  IniDocument doc(Utf16(false, ""));
  // Each of the seven bytes after 'a' that do not form valid UTF-8 becomes its own U+FFFD unit,
  // rather than being dropped or copied through.
  doc.WriteString("P", "K", "a\xFF\xC0\xAF\xF4\x90\x80\x80");
  EXPECT_EQ(doc.Text(), Utf16(false, "[P]\r\nK=a",
                              {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, "\r\n"));
}

TEST(IniDocument, HugeLinesAndNulBytesAreJustText) {
  // Three million digits check that no line length limit cuts the value short.
  std::string bytes = "[Project]\nPanel type=" + std::string(3'000'000, '9') + "\n";
  bytes += std::string("A=\0b\n", 5);  // five bytes: A, =, NUL, b, LF
  const IniDocument doc(bytes);
  EXPECT_EQ(doc.ReadString("Project", "Panel type")->size(), 3'000'000u);
  // The NUL ends A's value at once, so the key reads as present with an empty value.
  EXPECT_EQ(doc.ReadString("Project", "A"), "");
  EXPECT_EQ(doc.Text(), bytes);
}

// A section is there by the same rule by which its keys are read.
TEST(IniDocument, HasTheSectionsItReads) {
  // A section counts as present by the same header rules ReadString uses.
  struct Case {
    std::string bytes;
    bool has;
  };
  // A header must open its line after blanks only, so control bytes before '[' hide it. A key
  // named Project, a longer name such as [Projects], or a bare word does not count as a section.
  const Case cases[] = {
      {"", false},
      {"[Project]", true},
      {"  [ project ]  \r\n", true},
      {"[Project]]\n", true},
      {"[Other]\nProject=1\n[Projects]\n", false},
      {"Project\n", false},
      {"\x01\x02[Project]\n", false},
      {Utf16(true, "[Project]\r\n"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniDocument(c.bytes).HasSection("Project"), c.has) << c.bytes;
  }
}

}  // namespace
