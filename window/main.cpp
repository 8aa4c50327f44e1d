// nonolist: opens the window and runs until it is closed.
#include <QApplication>

#include "window/main_form.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TForm1 form;
  form.show();
  return application.exec();
}
