// The page's language: its own texts and the core's messages follow the browser's
// (navigator.language): Chinese for zh*, English otherwise. The listing's words (找到方案, 空, 雷)
// are the window's in every language.
'use strict';

const kChinese = /^zh\b/i.test(navigator.language || '');

// The text in the page's language: each text is written beside its translation.
function say(english, chinese) {
  return kChinese ? chinese : english;
}

document.documentElement.lang = kChinese ? 'zh-CN' : 'en';

// The page's own texts are written in English, each with its Chinese in data-zh.
// This script is deferred: the document is whole when it runs.
if (kChinese) {
  for (const element of document.querySelectorAll('[data-zh]')) element.textContent = element.dataset.zh;
}
