// The form of every bilingual text table: rows of an identity with its English and its Polish
// text, in the order of the identities and complete, which the compiler checks once for all of
// them. A table is read by identity; the language is always a TTextLanguage.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The languages with texts of their own; every other language reads English.
enum class TTextLanguage { English, Polish };

template <class TId>
struct TTextRow {
  TId id;
  const char* english;
  const char* polish;
};

// The rows as a table, checked while it is compiled: row i has identity i, and a table of an
// enumeration's identities has one row for each up to its Count. A table that fails the check
// does not compile ("a text table out of order or incomplete").
template <class TId, std::size_t N>
consteval std::array<TTextRow<TId>, N> TextTable(const TTextRow<TId> (&rows)[N]) {
  std::array<TTextRow<TId>, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].id) != i) {
      throw "a text table out of order or incomplete";
    }
    table[i] = rows[i];
  }
  if constexpr (std::is_enum_v<TId>) {
    if (N != static_cast<std::size_t>(TId::Count)) {
      throw "a text table out of order or incomplete";
    }
  }
  return table;
}

// The text of id in language.
template <class TId, std::size_t N>
const char* TextOf(const std::array<TTextRow<TId>, N>& table, TId id, TTextLanguage language) {
  const TTextRow<TId>& row = table[static_cast<std::size_t>(id)];
  return language == TTextLanguage::Polish ? row.polish : row.english;
}

// pattern with args in place of %1 to %9.
std::string FillArguments(std::string_view pattern, const std::vector<std::string>& args);
