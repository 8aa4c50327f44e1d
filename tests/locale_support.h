// Choosing the language of the messages in a test, as a user's locale chooses it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets LC_ALL, which decides the language of the window's and the command line's messages
// (LocaleLanguage), for the life of the object, and puts back what was there.
class TScopedLocale {
 public:
  explicit TScopedLocale(const char* lc_all) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", lc_all, 1);
  }
  ~TScopedLocale() {
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }
  TScopedLocale(const TScopedLocale&) = delete;
  TScopedLocale& operator=(const TScopedLocale&) = delete;

 private:
  std::optional<std::string> old_;
};

inline constexpr const char* kChineseLocale = "zh_CN.UTF-8";
inline constexpr const char* kEnglishLocale = "en_US.UTF-8";
