// Choosing the language of the messages in a test, as a user's locale chooses it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QtGlobal>
#endif

// Sets LC_ALL, which decides the language of the window's and the command line's messages
// (LocaleLanguage), for the life of the object, and puts back what was there. In Qt's tests
// through Qt's own environment functions, which hold the lock that Qt's threads (the test
// watchdog) read the environment under: a bare setenv beside them can crash.
class TScopedLocale {
 public:
  explicit TScopedLocale(const char* lc_all) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    Set(lc_all);
  }
  ~TScopedLocale() { Set(old_ ? old_->c_str() : nullptr); }
  TScopedLocale(const TScopedLocale&) = delete;
  TScopedLocale& operator=(const TScopedLocale&) = delete;

 private:
  static void Set(const char* lc_all) {  // null: unset
#ifdef QT_CORE_LIB
    if (lc_all != nullptr)
      qputenv("LC_ALL", QByteArray(lc_all));
    else
      qunsetenv("LC_ALL");
#else
    if (lc_all != nullptr)
      setenv("LC_ALL", lc_all, 1);
    else
      unsetenv("LC_ALL");
#endif
  }

  std::optional<std::string> old_;
};

inline constexpr const char* kChineseLocale = "zh_CN.UTF-8";
inline constexpr const char* kEnglishLocale = "en_US.UTF-8";
