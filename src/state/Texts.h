#pragma once
// Every text a player reads, by key: one table with a row per key and a column per language
// (TextTable.cpp). Code and content name texts by key ("hud.repair"), never by literal.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace dd {

class Engine;

// Values of `languageGame`, and the table's columns in that order (column = value - 1).
// A third language is one more value here and one more column in every row.
inline constexpr int kLanguageEnglish = 1;
inline constexpr int kLanguageRussian = 2;
inline constexpr int kLanguageCount = 2;

struct TextRow {
  std::string_view key;
  std::array<std::string_view, kLanguageCount> text;  // by column
};

// The whole table, in file order.
std::span<const TextRow> textRows();

bool hasText(std::string_view key);

// The text of `key` in `languageGame`. A language the table has no column for reads as
// English; a key the table lacks reads as the key itself, so a missing row shows on screen
// instead of an empty label.
const std::string& text(std::string_view key, int languageGame);

// The text of `key` in the running game's language (`languageGame` of the shared state);
// a key the table lacks also logs one "[texts]" line, once per key.
const std::string& tr(Engine& engine, std::string_view key);

// `pattern` with "{0}", "{1}"... replaced by the arguments in order, for texts that hold a
// number or a name where each language wants it ("CAR #{0}", "LEVEL UP {0}").
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace dd
