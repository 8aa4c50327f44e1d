// Driving the window in Qt tests: finding its widgets, typing as a user does, drawing listings.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <initializer_list>

#include "window/main_form.h"

// The form's child widget of that class and name; nullptr when there is none.
template <typename Widget>
Widget* Child(const TForm1& form, const QString& name) {
  return form.findChild<Widget*>(name, Qt::FindDirectChildrenOnly);
}

// Replaces a box's text as a user would: select everything, delete it, type the new text. Plain
// ASCII comes as key presses; anything else, such as a Chinese comma, comes as an input method
// commits it.
inline void TypeInto(QLineEdit& box, const QString& text) {
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_Backspace);
  for (QChar character : text) {
    if (character.unicode() < 0x80) {
      QTest::keyClick(&box, character.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(character);
      QApplication::sendEvent(&box, &commit);
    }
  }
}

// Twenty clue texts: rows 1..10, then columns 1..10.
inline QStringList Clues(const QStringList& rows, const QStringList& columns) {
  Q_ASSERT(rows.size() == 10 && columns.size() == 10);
  return rows + columns;
}

// Ten boxes that all hold text, e.g. Same("0").
inline QStringList Same(const QString& text) {
  return QStringList(10, text);
}

// A grid line drawn cell 1 first, R for a run cell and G for a gap, as the listing shows it.
inline QString Row(const char* cells) {
  QString glyphs;
  for (const char* cell = cells; *cell != '\0'; ++cell)
    glyphs += *cell == 'R' ? QStringLiteral("空") : QStringLiteral("雷");
  return glyphs;
}

// One solution's eleven lines: its header, then its ten rows.
inline QStringList Solution(int number, std::initializer_list<const char*> rows) {
  Q_ASSERT(rows.size() == 10);
  QStringList lines{QStringLiteral("找到方案") + QString::number(number)};
  for (const char* row : rows) lines << Row(row);
  return lines;
}

inline const QStringList kEmptyGrid =
    Solution(1, {"GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG",
                 "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG", "GGGGGGGGGG"});
