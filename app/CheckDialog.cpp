#include "app/CheckDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Every text of the report is the program's own, but a picture's name may be in it: plain text.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CheckDialog::CheckDialog(const CheckReport& report, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kontrola podle normy"));
    auto* layout = new QVBoxLayout(this);
    // The first line of the report: the sign's family, size and distances.
    layout->addWidget(plainLabel(report.text(false).section(QLatin1Char('\n'), 0, 0), this));

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    if (report.findings.empty())
        rows->addWidget(plainLabel(QStringLiteral("Tabulka odpovídá pravidlům normy."), list));
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const CheckFinding& f = report.findings[i];
        auto* row = new QFrame(list);
        row->setFrameShape(QFrame::StyledPanel);
        auto* rowLayout = new QVBoxLayout(row);
        QLabel* what =
            plainLabel((f.breaksRule ? QStringLiteral("Chyba: ") : QStringLiteral("Upozornění: ")) + f.text, row);
        QFont bold = what->font();
        bold.setBold(f.breaksRule);
        what->setFont(bold);
        rowLayout->addWidget(what);
        QLabel* rule = plainLabel(QStringLiteral("Pravidlo: %1 (%2)").arg(f.rule, f.source), row);
        rule->setForegroundRole(QPalette::PlaceholderText);
        rowLayout->addWidget(rule);
        QPushButton* mend = nullptr;
        if (f.mend != CheckMend::None) {
            mend = new QPushButton(f.mendLabel, row);
            mend->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            connect(mend, &QPushButton::clicked, this, [this, i] {
                chosen_ = static_cast<int>(i);
                accept();
            });
            rowLayout->addWidget(mend);
        }
        MendButtons.push_back(mend);
        rows->addWidget(row);
    }
    rows->addStretch();
    // Many findings scroll; the dialog stays on the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    CloseButton = buttons->button(QDialogButtonBox::Close);
    CloseButton->setText(QStringLiteral("Zavřít"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() * 2 / 3 : 600;
    resize(560, std::min(height, 160 + 110 * static_cast<int>(std::max<std::size_t>(1, report.findings.size()))));
}
