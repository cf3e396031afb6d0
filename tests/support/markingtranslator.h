#ifndef MARKINGTRANSLATOR_H
#define MARKINGTRANSLATOR_H

#include <QTranslator>

// Marks every text it translates with its context ("context|text"), so a test
// can tell which texts went through the translation machinery, and under which
// context.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("%1|%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
    bool isEmpty() const override { return false; }
};

#endif // MARKINGTRANSLATOR_H
