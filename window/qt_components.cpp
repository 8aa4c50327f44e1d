#include "window/qt_components.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <utility>

std::vector<TComponent> ListComponents(const QWidget& form) {
  std::vector<TComponent> components;
  // children() keeps the order in which the children were created; it also holds objects that
  // are not widgets, which are not components of the form.
  for (const QObject* child : form.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget == nullptr) continue;
    TComponent component{widget->metaObject()->className(), widget->objectName().toStdString(), {}};
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
      component.Text = box->text().toStdString();
    components.push_back(std::move(component));
  }
  return components;
}

void TMemoListing::Clear() {
  text_.clear();
  empty_ = true;
  memo_.clear();
}

void TMemoListing::Append(std::string_view line) {
  // An empty first line still counts, hence the flag rather than text_.empty().
  if (!empty_) text_.push_back('\n');
  text_.append(line);
  empty_ = false;
}

void TMemoListing::Flush() {
  memo_.setPlainText(QString::fromStdString(text_));
}
