#include "puzzle/message.h"

#include <cstdlib>

namespace {

bool IsChinese(std::string_view name) {
  return name.starts_with("zh");
}

}  // namespace

TLanguage LanguageOfLocale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* name : {lc_all, lc_messages, lang}) {
    if (name != nullptr && *name != '\0')
      return IsChinese(name) ? TLanguage::kChinese : TLanguage::kEnglish;
  }
  return TLanguage::kEnglish;
}

TLanguage LocaleLanguage() {
  return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

TLanguage LanguageOfTag(const char* tag) {
  return tag != nullptr && IsChinese(tag) ? TLanguage::kChinese : TLanguage::kEnglish;
}
