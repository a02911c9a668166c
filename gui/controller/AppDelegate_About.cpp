// The About box: the program's version and licence, and the versions of what it runs on, asked
// of the very programs it runs.

#include "core/settings/AboutText.h"
#include "gui/controller/AppDelegate.h"

#include "core/tools/CommandLines.h"
#include "core/tools/ResourcePaths.h"
#include "gui/dialogs/Alert.h"

#include <QtGlobal>

void AppDelegate::OnMenuHelpAbout()
{
    AboutFacts facts;
    facts.version = QStringLiteral(TARNOVIX_VERSION);
    // The libraries are linked by the drive utility, not by this program: it says which it has.
    facts.libraryVersions = runQuery(DriveUtility::libraryVersions());
    facts.ffmpegVersion =
        runQuery(Transcoder::version(st.sffmpegPath.isEmpty() ? ffmpegResourcePath() : st.sffmpegPath));
    facts.qtVersion = QString::fromLatin1(qVersion());
    const AboutText text = aboutText(facts);
    showAlert(text.message, text.informative, {QStringLiteral("OK")});
}
