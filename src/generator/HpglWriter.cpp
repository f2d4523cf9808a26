#include "generator/HpglWriter.h"

#include <array>

#include "platform/Memory.h"

namespace {

// From this reservation on the program text asks for large pages: at 100 000 layers a program
// of 30 MB then takes 15 page faults instead of 7 500, which on the development machine took
// longer than composing the statements.
constexpr std::size_t kLargeText = std::size_t(4) << 20;
// Above this the text is not reserved ahead: it grows as it is written.
constexpr std::int64_t kMostReserved = std::int64_t(1) << 30;

// The statements that name a pen: the velocity and the width every pen is set up with, and the
// pen selection.
constexpr char kVelocity[] = "VS32,";
constexpr char kWidth[] = "PW0.350,";
constexpr char kSelect[] = "SP";

// The whole lines of a pen statement for the pens 0 to 9 (the header's 1 to 8, the outlines' 3
// and 4), made while compiling and appended at once: composed piece by piece, the header of a
// one-layer program took a fifth longer to write.
constexpr int kLinePens = 10;
template <std::size_t N>
class TPenLines {
 public:
  constexpr explicit TPenLines(const char (&name)[N]) {
    for (int pen = 0; pen < kLinePens; ++pen) {
      auto& line = lines_[static_cast<std::size_t>(pen)];
      std::size_t i = 0;
      for (; i + 1 < N; ++i) {
        line[i] = name[i];
      }
      line[i++] = static_cast<char>('0' + pen);
      line[i++] = ';';
      line[i++] = '\r';
      line[i] = '\n';
    }
  }
  std::string_view Line(int pen) const {
    const auto& line = lines_[static_cast<std::size_t>(pen)];
    return {line.data(), line.size()};
  }

 private:
  std::array<std::array<char, N + 3>, kLinePens> lines_{};  // the name without its NUL, 4 more
};
constexpr TPenLines kVelocityLines(kVelocity);
constexpr TPenLines kWidthLines(kWidth);
constexpr TPenLines kSelectLines(kSelect);

void AppendStatementText(std::string& out, TStatementKind kind, int pen) {
  switch (kind) {
    case TStatementKind::Initialise:
      out += "IN";
      return;
    case TStatementKind::PenVelocity:
      out += kVelocity;
      out += std::to_string(pen);
      return;
    case TStatementKind::MetricPenWidths:
      out += "WU0";
      return;
    case TStatementKind::PenWidth:
      out += kWidth;
      out += std::to_string(pen);
      return;
    case TStatementKind::SolidLine:
      out += "LT";
      return;
    case TStatementKind::SelectPen:
      out += kSelect;
      out += std::to_string(pen);
      return;
    case TStatementKind::Move:  // composed by AppendMove
      return;
    case TStatementKind::LiftPen:
      out += "PU";
      return;
  }
}

}  // namespace

void THpglWriter::Reserve(std::int64_t statements) {
  // Pages of the reserve that are never written are never touched, so the memory used stays that
  // of the program (with large pages, rounded up to the page the text ends in).
  if (statements * std::int64_t(hpgl_text::kMaxStatementLength) > kMostReserved) {
    return;
  }
  FText.reserve(FText.size() +
                static_cast<std::size_t>(statements) * hpgl_text::kMaxStatementLength +
                hpgl_text::kMoveRoom);
  if (FText.capacity() >= kLargeText) {
    platform::PreferLargePages(FText.data(), FText.capacity());
  }
}

void THpglWriter::WritePlain(TStatementKind kind, int pen) {
  if (pen >= 0 && pen < kLinePens) {
    switch (kind) {
      case TStatementKind::PenVelocity:
        FText += kVelocityLines.Line(pen);
        return;
      case TStatementKind::PenWidth:
        FText += kWidthLines.Line(pen);
        return;
      case TStatementKind::SelectPen:
        FText += kSelectLines.Line(pen);
        return;
      default:
        break;
    }
  }
  AppendStatementText(FText, kind, pen);
  FText += ";\r\n";
}

std::string THpglWriter::StatementText(const TProgramStatement& statement) {
  std::string text;
  if (statement.kind == TStatementKind::Move) {
    constexpr std::size_t kLineEnd = 2;  // CR, LF
    hpgl_text::AppendMove(text, hpgl_text::MoveName(statement.penDown), statement.x, statement.y);
    text.resize(text.size() - kLineEnd);
  } else {
    AppendStatementText(text, statement.kind, statement.pen);
    text += ';';
  }
  return text;
}

std::string THpglWriter::Line(std::string_view s) {
  std::string line;
  hpgl_text::AppendPlain(line, s);
  return line;
}

std::string THpglWriter::MoveLine(std::string_view s, std::int32_t x, std::int32_t y) {
  std::string line;
  hpgl_text::AppendMove(line, s, x, y);
  return line;
}
