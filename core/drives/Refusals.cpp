/*
 * Walks a command's row of refusalTable and shows the box of the first test that fails.
 * passesChecks finds the row by the command's number, which the compile-time check ties to the
 * table's order, and puts its questions to the MediumChecks object it is given. That object also
 * shows the boxes; nothing is kept here between calls.
 */
#include "core/drives/Refusals.h"

#include <QCoreApplication>

namespace {

// The table is in Command order, so a row is found by its index; checked at compile time.
constexpr bool tableInCallerOrder()
{
    for (std::size_t i = 0; i < refusalTable.size(); ++i) {
        if (static_cast<std::size_t>(refusalTable[i].caller) != i)
            return false;
    }
    return true;
}
static_assert(tableInCallerOrder(), "refusalTable rows must follow the order of Command");

}  // namespace

const CommandChecks& checksOf(Command caller) { return refusalTable[static_cast<std::size_t>(caller)]; }

QString withWhatTheDriveHolds(const QString& informative, const QString& held)
{
    return held.isEmpty() ? informative : informative + QStringLiteral("\n\n") + held;
}

bool passesChecks(Command caller, MediumChecks& checks)
{
    const CommandChecks& row = checksOf(caller);
    // Answers false so that a case can return it directly. For an empty list the drive is not
    // asked what it holds, since the refusal is not about the disc.
    const auto refuse = [&](const RefusalStep& step) {
        const QString informative = QCoreApplication::translate("Refusals", step.informative);
        checks.showRefusal(QCoreApplication::translate("Refusals", step.message),
                           step.test == MediumTest::ListEmpty
                               ? informative
                               : withWhatTheDriveHolds(informative, checks.whatTheDriveHolds()));
        return false;
    };
    for (const RefusalStep& step : row.steps) {
        switch (step.test) {
        // Ends a row with unused steps; the tray commands, which have no steps, pass here at once.
        case MediumTest::None: return true;
        case MediumTest::ListEmpty:
            if (checks.listIsEmpty(row.list))
                return refuse(step);
            break;
        case MediumTest::DriveEmpty:
            if (checks.isDriveEmpty())
                return refuse(step);
            break;
        case MediumTest::NotWritable:
            // The rewritable test is asked only when the write-once one said no.
            if (!checks.isMediaOneTimeWritable() && !checks.isMediaReWritable())
                return refuse(step);
            break;
        case MediumTest::NotReWritable:
            if (!checks.isMediaReWritable())
                return refuse(step);
            break;
        case MediumTest::WrongKind: {
            // Kept so that the debug box names the same kind that was refused, without asking the
            // drive again.
            const QString kind = checks.typeOfMediaInTheDrive();
            if (kind != QLatin1String(row.kind)) {
                refuse(step);
                if (checks.debugMode())
                    checks.showDebugNote(kind, QCoreApplication::translate("Refusals", row.warningCode));
                return false;
            }
            break;
        }
        }
    }
    return true;
}
