// The text of a cutting program in HPGL, as the foam cutter's controller reads it: one statement
// per line, each followed by ";", CR, LF; moves as "PU x y" or "PD x y" with plain decimal
// plotter units. The writer turns the generator's statements into this text; it composes the text
// quickly enough for programs of a hundred thousand layers, never copying what it has written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "generator/ProgramMoves.h"

namespace hpgl_text {

// "PD -2147483648 -2147483648;\r\n"
inline constexpr std::size_t kMaxStatementLength = 29;
// The room a move statement is written into before the text is cut to its end (AppendMove).
inline constexpr std::size_t kMoveRoom = 32;
static_assert(kMoveRoom >= kMaxStatementLength);

// "00" to "99", for writing two digits at a time.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the digit pair of v (below 100) at p, two characters.
inline char* WritePair(char* p, std::uint32_t v) {
  std::memcpy(p, &kDigitPairs[2 * v], 2);
  return p + 2;
}

// Writes v (below 100) at p without a leading zero: one or two characters.
inline char* WriteLeading(char* p, std::uint32_t v) {
  if (v < 10) {
    *p = static_cast<char>('0' + v);
    return p + 1;
  }
  return WritePair(p, v);
}

// Writes value in plain decimal at p (a minus sign when negative, no leading zeros) and returns
// the end. At most 11 characters. The digits go out front to back, two at a time, one branch per
// magnitude with divisions by constants: no digit count to find first and no loop.
[[gnu::always_inline]] inline char* WriteInteger(char* p, std::int32_t value) {
  std::uint32_t u = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *p++ = '-';
    u = 0u - u;
  }
  if (u < 100) {
    return WriteLeading(p, u);
  }
  if (u < 10000) {
    p = WriteLeading(p, u / 100);
    return WritePair(p, u % 100);
  }
  if (u < 1000000) {
    p = WriteLeading(p, u / 10000);
    u %= 10000;
    p = WritePair(p, u / 100);
    return WritePair(p, u % 100);
  }
  if (u < 100000000) {
    p = WriteLeading(p, u / 1000000);
    u %= 1000000;
  } else {
    p = WriteLeading(p, u / 100000000);
    u %= 100000000;
    p = WritePair(p, u / 1000000);
    u %= 1000000;
  }
  p = WritePair(p, u / 10000);
  u %= 10000;
  p = WritePair(p, u / 100);
  return WritePair(p, u % 100);
}

// Appends one move statement, name ("PU", "PD" or any other) with the plotter units px and py,
// to out. out is lengthened by kMoveRoom bytes, the statement written into them where it stands
// and out cut back to the statement's end: the statement is never copied. (Composed on the stack
// and appended, its copy was a call of memcpy per statement, a quarter of the generation's time
// at 100 000 layers.) A text reserved with kMoveRoom bytes beyond its longest possible program is
// never reallocated by it.
[[gnu::always_inline]] inline void AppendMove(std::string& out, std::string_view name,
                                              std::int32_t px, std::int32_t py) {
  if (name.size() > 2) {
    out.append(name);
    name = {};
  }
  const std::size_t start = out.size();
  out.resize(start + kMoveRoom);
  char* const begin = out.data() + start;
  char* p = begin;
  for (const char c : name) {
    *p++ = c;
  }
  *p++ = ' ';
  p = WriteInteger(p, px);
  *p++ = ' ';
  p = WriteInteger(p, py);
  *p++ = ';';
  *p++ = '\r';
  *p++ = '\n';
  out.resize(start + static_cast<std::size_t>(p - begin));
}

// Appends a statement that is not a move: its text, ";", CR, LF.
inline void AppendPlain(std::string& out, std::string_view statement) {
  out.append(statement);
  out.append(";\r\n");
}

inline std::string_view MoveName(bool penDown) {
  return penDown ? "PD" : "PU";
}

}  // namespace hpgl_text

class THpglWriter {
 public:
  // Makes room for statements more statements at their longest, and the room of one more move:
  // the text is then never copied as it grows.
  void Reserve(std::int64_t statements);

  // Appends the statement's line.
  void Write(const TProgramStatement& statement) {
    if (statement.kind == TStatementKind::Move) {
      WriteMove(statement.penDown, statement.x, statement.y);
    } else {
      WritePlain(statement.kind, statement.pen);
    }
  }
  [[gnu::always_inline]] void WriteMove(bool penDown, std::int32_t x, std::int32_t y) {
    hpgl_text::AppendMove(FText, hpgl_text::MoveName(penDown), x, y);
  }
  // A statement other than a move; pen where it names one.
  void WritePlain(TStatementKind kind, int pen);

  // The program written so far, without the final CR LF of the file.
  const std::string& Text() const { return FText; }
  std::string& Text() { return FText; }

  // A statement's text as its line has it, without the CR LF ("PD 0 -40;", "SP4;").
  static std::string StatementText(const TProgramStatement& statement);
  // s followed by ";", CR, LF.
  static std::string Line(std::string_view s);
  // s (any statement name, "PU" and "PD" are the moves), a blank, x, a blank, y, ";", CR, LF.
  static std::string MoveLine(std::string_view s, std::int32_t x, std::int32_t y);

 private:
  std::string FText;
};
