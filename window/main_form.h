// The one window: twenty clue boxes, the button "GO" and the listing box Memo1. The form itself
// is described in main_form.ui.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

 public slots:
  /// The GO command: lists every solution of the boxes' clues in Memo1, replacing what it held.
  void Button1Click();

 private:
  std::unique_ptr<Ui::TForm1> ui;
};
