#include "generator/HpglWriter.h"

#include "platform/Memory.h"

namespace {

// From this reservation on the program text asks for large pages: at 100 000 layers a program
// of 30 MB then takes 15 page faults instead of 7 500, which on the development machine took
// longer than composing the statements.
constexpr std::size_t kLargeText = std::size_t(4) << 20;
// Above this the text is not reserved ahead: it grows as it is written.
constexpr std::int64_t kMostReserved = std::int64_t(1) << 30;

// The velocity and the width every pen is set up with.
constexpr std::string_view kVelocity = "VS32,";
constexpr std::string_view kWidth = "PW0.350,";

void AppendStatementText(std::string& out, const TProgramStatement& s) {
  switch (s.kind) {
    case TStatementKind::Initialise:
      out += "IN";
      return;
    case TStatementKind::PenVelocity:
      out += kVelocity;
      out += std::to_string(s.pen);
      return;
    case TStatementKind::MetricPenWidths:
      out += "WU0";
      return;
    case TStatementKind::PenWidth:
      out += kWidth;
      out += std::to_string(s.pen);
      return;
    case TStatementKind::SolidLine:
      out += "LT";
      return;
    case TStatementKind::SelectPen:
      out += "SP";
      out += std::to_string(s.pen);
      return;
    case TStatementKind::Move: {
      constexpr std::size_t kTerminator = 3;  // ";", CR, LF
      hpgl_text::AppendMove(out, hpgl_text::MoveName(s.penDown), s.x, s.y);
      out.resize(out.size() - kTerminator);
      return;
    }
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

void THpglWriter::WritePlain(const TProgramStatement& statement) {
  AppendStatementText(FText, statement);
  FText += ";\r\n";
}

std::string THpglWriter::StatementText(const TProgramStatement& statement) {
  std::string text;
  AppendStatementText(text, statement);
  text += ';';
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
