#include "app/Unit1.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent) { setWindowTitle(QStringLiteral("Tabelky 1.0")); }
