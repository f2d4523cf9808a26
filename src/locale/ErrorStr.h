// The texts of the program's errors, in English and Polish: one table for every layer, so that an
// error's identity and arguments read the same in the window, the unattended run and
// tectoplan-view. It stands beside the fixed 101-slot text table and follows its language.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/AppError.h"
#include "locale/LocalStr.h"
#include "locale/TextTable.h"

struct TValueFinding;

// The sentence of an error: its identity's text with the arguments in place of %1, %2, ... and
// the reason (the system's, or the text of the causing error) in place of %r.
std::string ErrorText(const EAppError& error, TTextLanguage language);
std::string ErrorText(const EAppError& error);  // in the interface language
// Any exception that reaches a place where errors are shown: the program's own by its table,
// any other by its own text.
std::string ErrorText(const std::exception& error);

// An identity's sentence without raising it: the warnings that share the table.
std::string MessageText(TErrorId id, const std::vector<std::string>& args = {});

// The system's reason in the given language: the common reasons of file access have Polish texts;
// any other reason reads as the system gives it.
std::string SystemReasonText(const std::error_code& reason, TTextLanguage language);

// text fit for a one-line message: each control character (a newline or an escape in a file
// name, say) is shown escaped (\n, \r, \t, \xHH), so that one message stays one line and the
// terminal shows what the name holds.
std::string OneLineText(std::string_view text);

// The message after the window opened file: one line per number or integer value that could not
// be used, with its text and the value read instead, in the interface language; nothing when
// findings hold none (flags and empty values keep their reading without a word).
std::optional<std::string> ReplacedValuesMessage(const std::string& file,
                                                 const std::vector<TValueFinding>& findings);
