#include "journalrecovery.h"

#include "outcometext.h"
#include "runjournal.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

JournalRecovery::JournalRecovery(const QList<const RunJournal *> &journals, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Recover unsaved recordings"));

    auto *explanation = new QLabel(
        tr("These recordings had not been saved when Zelnor Graph ended last time. "
           "Recover opens each ticked one in a window of its own, ready to be saved."));
    explanation->setWordWrap(true);

    list = new QTreeWidget;
    list->setObjectName(QStringLiteral("journalList"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Port"), tr("Start time"), tr("Records")});
    for (const RunJournal *journal : journals) {
        auto *row = new QTreeWidgetItem(list);
        row->setText(0, journal->port());
        row->setText(1, QLocale().toString(journal->startTime(), QLocale::ShortFormat));
        if (journal->readOutcome()) {
            row->setText(2, QLocale().toString(journal->recordCount()));
            row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        } else {
            // Such a journal cannot be recovered; the user sees why and may discard it.
            const QString reason = OutcomeText::fileRead(journal->readOutcome()).text;
            row->setText(2, reason);
            row->setToolTip(2, reason);
        }
        row->setCheckState(0, Qt::Checked);
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(list, &QTreeWidget::itemChanged, this, &JournalRecovery::enableActions);

    auto *buttons = new QDialogButtonBox;
    recover = buttons->addButton(tr("Recover"), QDialogButtonBox::AcceptRole);
    discard = buttons->addButton(tr("Discard"), QDialogButtonBox::DestructiveRole);
    later = buttons->addButton(tr("Later"), QDialogButtonBox::RejectRole);
    recover->setObjectName(QStringLiteral("recoverButton"));
    discard->setObjectName(QStringLiteral("discardButton"));
    later->setObjectName(QStringLiteral("laterButton"));
    recover->setDefault(true);
    connect(recover, &QPushButton::clicked, this, [this] { choose(Recover); });
    connect(discard, &QPushButton::clicked, this, [this] { choose(Discard); });
    connect(later, &QPushButton::clicked, this, [this] { choose(Later); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(520, 300);
}

bool JournalRecovery::isTicked(int row) const
{
    const QTreeWidgetItem *item = list->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
}

void JournalRecovery::choose(Choice choice)
{
    m_choice = choice;
    if (choice == Later)
        reject();
    else
        accept();
}

void JournalRecovery::enableActions()
{
    bool anyTicked = false;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        anyTicked = anyTicked || isTicked(row);
    recover->setEnabled(anyTicked);
    discard->setEnabled(anyTicked);
}
