#include "platform/FileDialogFilter.h"

namespace vornacle {

QStringList convertFileDialogFilter(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';')) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty()) patterns << trimmed;
        }
        if (patterns.isEmpty()) continue;
        QString description = parts[i].trimmed();
        // Qt reads the last "(...)" of a filter as its patterns; keep ours last.
        description.replace(u'(', u'[').replace(u')', u']');
        result << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return result;
}

}  // namespace vornacle
