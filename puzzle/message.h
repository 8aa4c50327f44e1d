// A message for the user (a refused file or clue), written in each language a front end may
// show: the command line and the window choose by the locale, the page by the browser's language.
// The listing's words (找到方案N, 空, 雷, the closing lines) are not messages: they never change.
#pragma once

#include <string>
#include <string_view>

enum class TLanguage { kEnglish, kChinese };

struct TMessage {
  std::string english;
  std::string chinese = {};  // empty where none is written: the English text is shown

  /// The text in that language.
  const std::string& In(TLanguage language) const {
    return language == TLanguage::kChinese && !chinese.empty() ? chinese : english;
  }

  bool operator==(const TMessage&) const = default;
};

/// The language the POSIX locale variables ask for: the first of LC_ALL, LC_MESSAGES and LANG
/// that is set and not empty decides (null for one not set); Chinese when it begins with "zh",
/// English otherwise and when none is set.
TLanguage LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang);

/// LanguageOfLocale of this process's environment.
TLanguage LocaleLanguage();

/// The language of a browser's language tag ("zh-CN", "zh-Hant", "en-GB"): Chinese when it
/// begins with "zh", English otherwise and for a tag that is null or empty.
TLanguage LanguageOfTag(const char* tag);
