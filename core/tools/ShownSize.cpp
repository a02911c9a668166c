#include "core/tools/ShownSize.h"

#include <QCoreApplication>
#include <QLocale>

QString shownSize(const std::string& figure)
{
    // The utilities' text ("980 bytes", "4.70 GB") in the user's language and number format:
    // the unit's name and the decimal separator are the locale's, the figure stays as rounded.
    QString text = QString::fromStdString(figure);
    const qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return text;
    const QString number = text.left(space), unit = text.mid(space + 1);
    if (unit == QLatin1String("byte"))
        return QCoreApplication::translate("ShownSize", "%1 byte").arg(number);
    if (unit == QLatin1String("bytes"))
        return QCoreApplication::translate("ShownSize", "%1 bytes").arg(number);
    const QLocale locale;
    QString shown = number;
    if (const qsizetype point = number.indexOf(u'.'); point >= 0)
        shown = number.left(point) + locale.decimalPoint() + number.mid(point + 1);
    return shown + u' ' + unit;
}
