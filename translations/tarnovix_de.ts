<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutText</name>
    <message>
        <source>%1 unknown</source>
        <comment>libburn unknown</comment>
        <translation>%1 unbekannt</translation>
    </message>
    <message>
        <source>Licence: %1, GNU General Public License version 3 or later.</source>
        <translation>Lizenz: %1, GNU General Public License Version 3 oder neuer.</translation>
    </message>
</context>
<context>
    <name>AddingController</name>
    <message>
        <source>Nothing was added to the list.</source>
        <translation>Der Liste wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Nothing can be added while a disc is being made. Drop it again once the job has ended.</source>
        <translation>Solange ein Datenträger erstellt wird, kann nichts hinzugefügt werden. Legen Sie es erneut ab, wenn der Auftrag beendet ist.</translation>
    </message>
    <message>
        <source>Other files are being added. Drop it again once they are on the list.</source>
        <translation>Es werden gerade andere Dateien hinzugefügt. Legen Sie es erneut ab, sobald diese in der Liste sind.</translation>
    </message>
    <message>
        <source>What was dropped is %1, not files or folders. The list takes %2 dragged from a file manager.</source>
        <translation>Abgelegt wurde %1, keine Dateien oder Ordner. Die Liste nimmt aus einem Dateimanager gezogene %2 auf.</translation>
    </message>
    <message>
        <source>Not everything dropped was added to the list.</source>
        <translation>Nicht alles Abgelegte wurde der Liste hinzugefügt.</translation>
    </message>
    <message>
        <source>audio files, and folders that hold them,</source>
        <translation>Audiodateien und Ordner mit Audiodateien</translation>
    </message>
    <message>
        <source>video files, and folders that hold them,</source>
        <translation>Videodateien und Ordner mit Videodateien</translation>
    </message>
    <message>
        <source>folders and files</source>
        <translation>Ordner und Dateien</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Nothing given could be opened.</source>
        <translation>Nichts von dem Übergebenen konnte geöffnet werden.</translation>
    </message>
    <message>
        <source>Nothing given was added to the %1 list.</source>
        <translation>Nichts von dem Übergebenen wurde der Liste „%1“ hinzugefügt.</translation>
    </message>
    <message>
        <source>Not everything given was added to the %1 list.</source>
        <translation>Nicht alles Übergebene wurde der Liste „%1“ hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Keep Erasing</source>
        <translation>Weiter löschen</translation>
    </message>
    <message>
        <source>Keep Writing</source>
        <translation>Weiter schreiben</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>Abbrechen und beenden</translation>
    </message>
    <message>
        <source>Empty the List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>Brennen</translation>
    </message>
    <message>
        <source>Burn Anyway</source>
        <translation>Trotzdem brennen</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not remove the link %1: %2</source>
        <translation>Die Verknüpfung %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Error #0008. Application will exit.</source>
        <translation>Fehler #0008. Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>Error #0009. Application will exit.</source>
        <translation>Fehler #0009. Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>Error #000a. Application will exit.</source>
        <translation>Fehler #000a. Das Programm wird beendet.</translation>
    </message>
    <message>
        <source>Error #000b. Application will exit.</source>
        <translation>Fehler #000b. Das Programm wird beendet.</translation>
    </message>
</context>
<context>
    <name>AudioCdJob</name>
    <message>
        <source>The titles could not be written to %1: %2. Nothing was burnt.</source>
        <translation>Die Titelangaben konnten nicht nach %1 geschrieben werden: %2. Es wurde nichts gebrannt.</translation>
    </message>
</context>
<context>
    <name>BurnChoices</name>
    <message>
        <source>Fastest</source>
        <translation>Maximal</translation>
    </message>
</context>
<context>
    <name>BurnController</name>
    <message>
        <source>The list does not fit on the disc.</source>
        <translation>Die Liste passt nicht auf den Datenträger.</translation>
    </message>
    <message>
        <source>Remove some of it, or choose a larger disc. Nothing was burnt.</source>
        <translation>Entfernen Sie einen Teil davon oder wählen Sie einen größeren Datenträger. Es wurde nichts gebrannt.</translation>
    </message>
    <message>
        <source>Disc</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>1 folder and 3 files</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>what a list holds, and its size</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 Titel</translation>
    </message>
    <message>
        <source>%1 tracks</source>
        <translation>%1 Titel</translation>
    </message>
    <message>
        <source>%1, %2, on %3</source>
        <comment>Data DVD, 3 files, 2.10 MB, on the drive</comment>
        <translation>%1, %2, auf %3</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Die Datei %1 existiert nicht mehr.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 ist keine Datei.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists.</source>
        <translation>Der Ordner %1 existiert nicht mehr.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Der Ordner %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file %1 could not be read for the disc.</source>
        <translation>Die Datei %1 konnte für den Datenträger nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The folder %1 could not be read for the disc.</source>
        <translation>Der Ordner %1 konnte für den Datenträger nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Es wurde nichts gebrannt.</translation>
    </message>
    <message>
        <source>Data disc</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Select a volume to duplicate.</source>
        <translation>Wählen Sie einen eingehängten Datenträger zum Kopieren.</translation>
    </message>
    <message>
        <source>Copy of the disc in %1</source>
        <translation>Kopie des Datenträgers in %1</translation>
    </message>
    <message>
        <source>The titles do not fit into the disc&apos;s CD-TEXT.</source>
        <translation>Die Titel passen nicht in den CD-TEXT der CD.</translation>
    </message>
    <message>
        <source>The titles and performers take %1 packs of CD-TEXT, %2 more than a disc holds (%3, of 12 bytes each, a few of them for the disc&apos;s own use). Shorten some of them in the Audio list. Nothing was burnt.</source>
        <translation>Titel und Interpreten belegen %1 CD-TEXT-Pakete, %2 mehr, als eine CD aufnimmt (%3 zu je 12 Bytes, einige davon für die CD selbst). Kürzen Sie einige davon in der Audioliste. Es wurde nichts gebrannt.</translation>
    </message>
</context>
<context>
    <name>BurnJob</name>
    <message>
        <source>Copy %1 of %2: </source>
        <translation>Kopie %1 von %2: </translation>
    </message>
    <message>
        <source>The disc does not match what was written.</source>
        <translation>Der Datenträger stimmt nicht mit dem Geschriebenen überein.</translation>
    </message>
    <message>
        <source>The check of the %1 was cancelled.</source>
        <translation>Die Prüfung von „%1“ wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The disc was written, but it was not read back to the end: whether it holds what was written is not known.</source>
        <translation>Der Datenträger wurde geschrieben, aber nicht bis zum Ende zurückgelesen: Ob er das Geschriebene enthält, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>%1 test-written on %2 (a simulation: nothing was recorded)</source>
        <translation>%1 auf %2 testweise geschrieben (eine Simulation: es wurde nichts aufgezeichnet)</translation>
    </message>
    <message>
        <source>%1 of %2 copies of the %3 written on %4</source>
        <comment>2 of 3 copies of the Data DVD written on the drive</comment>
        <translation>%1 von %2 Kopien von „%3“ auf %4 geschrieben</translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <comment>Data DVD written to the drive</comment>
        <translation>%1 auf %2 geschrieben</translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>in 2:41</comment>
        <translation>in %1</translation>
    </message>
    <message>
        <source>%1 each in %2</source>
        <comment>3.27 GB each in 2:41</comment>
        <translation>je %1 in %2</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>3.27 GB in 2:41</comment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>%1: %2, verified.</source>
        <translation>%1: %2, geprüft.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>The disc was not written.</source>
        <translation>Der Datenträger wurde nicht geschrieben.</translation>
    </message>
</context>
<context>
    <name>BurnOptionsDialog</name>
    <message>
        <source>Burn Options</source>
        <translation>Brennoptionen</translation>
    </message>
    <message>
        <source>The disc</source>
        <translation>Der Datenträger</translation>
    </message>
    <message>
        <source>Write speed:</source>
        <translation>Schreibgeschwindigkeit:</translation>
    </message>
    <message>
        <source>Simulate (test write, nothing is burnt)</source>
        <translation>Simulieren (Testschreiben, es wird nichts gebrannt)</translation>
    </message>
    <message>
        <source>Verify the disc after writing</source>
        <translation>Datenträger nach dem Schreiben prüfen</translation>
    </message>
    <message>
        <source>Leave the disc open for more sessions</source>
        <translation>Datenträger für weitere Sitzungen offen lassen</translation>
    </message>
    <message>
        <source>Disc name:</source>
        <translation>Name des Datenträgers:</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Kopien:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Working</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Working on the disc. This can take a while…</source>
        <translation>Der Datenträger wird bearbeitet. Das kann eine Weile dauern …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>buffer %1%</source>
        <translation>Puffer %1 %</translation>
    </message>
</context>
<context>
    <name>CapacityController</name>
    <message>
        <source>Disc space</source>
        <translation>Speicherplatz</translation>
    </message>
    <message>
        <source>%1 % of the %2&apos;s capacity</source>
        <translation>%1 % der Kapazität von „%2“</translation>
    </message>
</context>
<context>
    <name>ColorWell</name>
    <message>
        <source>Red %1, green %2, blue %3, alpha %4</source>
        <translation>Rot %1, Grün %2, Blau %3, Alpha %4</translation>
    </message>
</context>
<context>
    <name>ColorsDialog</name>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>List background</source>
        <translation>Listenhintergrund</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>List text</source>
        <translation>Listentext</translation>
    </message>
    <message>
        <source>Alternating rows (the lists then follow the desktop&apos;s light or dark appearance)</source>
        <translation>Abwechselnde Zeilen (die Listen folgen dann dem hellen oder dunklen Erscheinungsbild der Arbeitsumgebung)</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Toolbars:</source>
        <translation>Werkzeugleisten:</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Werkzeugleisten</translation>
    </message>
    <message>
        <source>Bottom bar:</source>
        <translation>Untere Leiste:</translation>
    </message>
    <message>
        <source>Bottom bar</source>
        <translation>Untere Leiste</translation>
    </message>
    <message>
        <source>Space occupied:</source>
        <translation>Belegter Platz:</translation>
    </message>
    <message>
        <source>Space occupied</source>
        <translation>Belegter Platz</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Burns audio, video and data discs, and images of them, on the drives of this computer.</source>
        <translation>Brennt Audio-, Video- und Datendatenträger sowie Abbilder davon auf den Laufwerken dieses Computers.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe und beendet sich.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version and ends.</source>
        <translation>Zeigt die Version des Programms und beendet sich.</translation>
    </message>
    <message>
        <source>Files or folders to open, as paths or file:// addresses. The first one that is here chooses where they go: an audio file the Audio list, a video file the Video list, a disc image (.iso, .img, .cue) the ISO tab, anything else the Data list.</source>
        <translation>Zu öffnende Dateien oder Ordner, als Pfade oder file://-Adressen. Die erste vorhandene bestimmt, wohin sie kommen: eine Audiodatei in die Audioliste, eine Videodatei in die Videoliste, ein Abbild (.iso, .img, .cue) in den ISO-Tab, alles andere in die Datenliste.</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>tarnovix: %1; see tarnovix --help</source>
        <translation>tarnovix: %1; siehe tarnovix --help</translation>
    </message>
    <message>
        <source>Usage: tarnovix [options] [--] [files...]</source>
        <translation>Aufruf: tarnovix [Optionen] [--] [Dateien...]</translation>
    </message>
</context>
<context>
    <name>CompilationTableModels</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
</context>
<context>
    <name>ConvertingDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation>Datenträger wird vorbereitet</translation>
    </message>
    <message>
        <source>Converting the files for the disc…</source>
        <translation>Die Dateien für den Datenträger werden umgewandelt …</translation>
    </message>
    <message>
        <source>Current file</source>
        <translation>Aktuelle Datei</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Current file: %1</source>
        <translation>Aktuelle Datei: %1</translation>
    </message>
    <message>
        <source>%1 of the whole job</source>
        <comment>42% of the whole job</comment>
        <translation>%1 des gesamten Auftrags</translation>
    </message>
</context>
<context>
    <name>CueSheetCheck</name>
    <message>
        <source>The CUE sheet %1 cannot be read.</source>
        <translation>Das CUE-Sheet %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The CUE sheet&apos;s file is not a BINARY file of whole sectors.</source>
        <translation>Die Datei des CUE-Sheets ist keine BINARY-Datei aus ganzen Sektoren.</translation>
    </message>
    <message>
        <source>Track %1 is %2: a disc is burnt with one data track, as its first track, and audio tracks after it.</source>
        <translation>Spur %1 ist %2: Eine CD wird mit einer Datenspur als erster Spur und Audiospuren danach gebrannt.</translation>
    </message>
    <message>
        <source>Track %1 is %2; the tracks burnt are AUDIO, MODE1/2048 and MODE1/2352.</source>
        <translation>Spur %1 ist %2; gebrannt werden Spuren in AUDIO, MODE1/2048 und MODE1/2352.</translation>
    </message>
    <message>
        <source>The CUE sheet lists no track.</source>
        <translation>Das CUE-Sheet nennt keine Spur.</translation>
    </message>
    <message>
        <source>The file %1 that the CUE sheet names is not beside it.</source>
        <translation>Die Datei %1, die das CUE-Sheet nennt, liegt nicht daneben.</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, which is not a whole number of %3-byte sectors reaching the CUE sheet&apos;s last track.</source>
        <translation>%1 enthält %2 Bytes; das sind keine ganzen Sektoren zu %3 Bytes bis zur letzten Spur des CUE-Sheets.</translation>
    </message>
</context>
<context>
    <name>DiscCopyJob</name>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>The disc could not be read.</source>
        <translation>Der Datenträger konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The copy was cancelled.</source>
        <translation>Das Kopieren wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The disc was not read to the end; nothing was written.</source>
        <translation>Der Datenträger wurde nicht bis zum Ende gelesen; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The copy was not burnt.</source>
        <translation>Die Kopie wurde nicht gebrannt.</translation>
    </message>
</context>
<context>
    <name>DiscJob</name>
    <message>
        <source>The %1 was not finished.</source>
        <translation>„%1“ wurde nicht fertiggestellt.</translation>
    </message>
    <message>
        <source>Converting %1 of %2</source>
        <translation>Umwandlung %1 von %2</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>unbekannte Art</translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays blank.</source>
        <translation>Wenn Sie jetzt abbrechen, bleibt der Datenträger (%1) leer.</translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays as it is: nothing of this burn has been written to it yet.</source>
        <translation>Wenn Sie jetzt abbrechen, bleibt der Datenträger (%1), wie er ist: Von diesem Brennvorgang wurde noch nichts darauf geschrieben.</translation>
    </message>
    <message>
        <source>A %1 that is cancelled while it is written cannot be used again.</source>
        <translation>Ein Datenträger (%1), dessen Beschreiben abgebrochen wird, ist danach unbrauchbar.</translation>
    </message>
    <message>
        <source>The disc will be left blank or unreadable.</source>
        <translation>Der Datenträger bleibt leer oder wird unlesbar.</translation>
    </message>
    <message>
        <source>no disc</source>
        <translation>kein Datenträger</translation>
    </message>
    <message>
        <source>unformatted (formatted when first written)</source>
        <translation>unformatiert (wird beim ersten Schreiben formatiert)</translation>
    </message>
    <message>
        <source>The %1 was cancelled.</source>
        <translation>„%1“ wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The write was stopped; the drive did not say what the disc holds now.</source>
        <translation>Das Schreiben wurde abgebrochen; das Laufwerk hat nicht mitgeteilt, was der Datenträger jetzt enthält.</translation>
    </message>
    <message>
        <source>The write was stopped. The disc in %1 is now: %2.</source>
        <translation>Das Schreiben wurde abgebrochen. Der Datenträger in %1 ist jetzt: %2.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The converter wrote no file.</source>
        <translation>Der Konverter hat keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>The file %1 could not be converted.</source>
        <translation>Die Datei %1 konnte nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Es wurde nichts gebrannt.</translation>
    </message>
    <message>
        <source>Nothing was written; the files made for it were removed.</source>
        <translation>Es wurde nichts geschrieben; die dafür erstellten Dateien wurden entfernt.</translation>
    </message>
</context>
<context>
    <name>DiscKinds</name>
    <message>
        <source>the %1</source>
        <translation>die %1</translation>
    </message>
    <message>
        <source>a Blu-ray disc</source>
        <translation>eine Blu-ray-Disc</translation>
    </message>
    <message>
        <source>a DVD</source>
        <translation>eine DVD</translation>
    </message>
    <message>
        <source>a CD</source>
        <translation>eine CD</translation>
    </message>
    <message>
        <source>%1 (%2 blocks)</source>
        <translation>%1 (%2 Blöcke)</translation>
    </message>
    <message>
        <source>The list holds %1; %2 holds %3.</source>
        <translation>Die Liste umfasst %1; %2 fasst %3.</translation>
    </message>
    <message>
        <source>The list takes %1; %2 holds %3.</source>
        <translation>Die Liste belegt %1; %2 fasst %3.</translation>
    </message>
    <message>
        <source>The list plays %1; %2 holds %3.</source>
        <translation>Die Liste dauert %1; %2 fasst %3.</translation>
    </message>
    <message>
        <source>%1 of %2 (usual size)</source>
        <translation>%1 von %2 (übliche Größe)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>Audio-CD</translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation>Audio-CD brennen</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>MP3-CD</translation>
    </message>
    <message>
        <source>Burn MP3 CD</source>
        <translation>MP3-CD brennen</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>MP3-DVD</translation>
    </message>
    <message>
        <source>Burn MP3 DVD</source>
        <translation>MP3-DVD brennen</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>Video-DVD</translation>
    </message>
    <message>
        <source>Burn Video DVD</source>
        <translation>Video-DVD brennen</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Video-Blu-ray</translation>
    </message>
    <message>
        <source>Burn Video Blu-ray</source>
        <translation>Video-Blu-ray brennen</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>Daten-CD</translation>
    </message>
    <message>
        <source>Burn Data CD</source>
        <translation>Daten-CD brennen</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>Daten-DVD</translation>
    </message>
    <message>
        <source>Burn Data DVD</source>
        <translation>Daten-DVD brennen</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Daten-Blu-ray</translation>
    </message>
    <message>
        <source>Burn Data Blu-ray</source>
        <translation>Daten-Blu-ray brennen</translation>
    </message>
</context>
<context>
    <name>DiscToolsController</name>
    <message>
        <source>Full Erase</source>
        <translation>Vollständig löschen</translation>
    </message>
    <message>
        <source>Quick Erase</source>
        <translation>Schnell löschen</translation>
    </message>
    <message>
        <source>Disc Information</source>
        <translation>Datenträgerinformationen</translation>
    </message>
</context>
<context>
    <name>DriveMenuTitles</name>
    <message>
        <source>no disc</source>
        <translation>kein Datenträger</translation>
    </message>
    <message>
        <source>blank %1</source>
        <translation>leere %1</translation>
    </message>
    <message>
        <source>appendable %1</source>
        <translation>erweiterbare %1</translation>
    </message>
    <message>
        <source>closed %1</source>
        <translation>abgeschlossene %1</translation>
    </message>
    <message>
        <source>unformatted %1</source>
        <translation>unformatierte %1</translation>
    </message>
    <message>
        <source>pressed %1</source>
        <translation>gepresste %1</translation>
    </message>
    <message>
        <source>unknown medium</source>
        <translation>unbekanntes Medium</translation>
    </message>
</context>
<context>
    <name>DrivesController</name>
    <message>
        <source>The drive utility could not be started.</source>
        <translation>Das Laufwerksprogramm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The drive was not asked about its disc.</source>
        <translation>Das Laufwerk wurde nicht nach seinem Datenträger gefragt.</translation>
    </message>
    <message>
        <source>The drive did not answer.</source>
        <translation>Das Laufwerk hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>The drive did not answer in %1 seconds.</source>
        <translation>Das Laufwerk hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The drive could not be read.</source>
        <translation>Das Laufwerk konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Warning 0030.</source>
        <translation>Warnung 0030.</translation>
    </message>
    <message>
        <source>Warning 0040.</source>
        <translation>Warnung 0040.</translation>
    </message>
    <message>
        <source>the drive</source>
        <translation>das Laufwerk</translation>
    </message>
    <message>
        <source>%1 (drive %2)</source>
        <translation>%1 (Laufwerk %2)</translation>
    </message>
</context>
<context>
    <name>DroppedItems</name>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>%1 is not a file on this computer.</source>
        <translation>%1 ist keine Datei auf diesem Rechner.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is neither a file nor a folder.</source>
        <translation>%1 ist weder eine Datei noch ein Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 holds none of the %2 files the list takes.</source>
        <translation>Der Ordner %1 enthält keine der %2-Dateien, die die Liste aufnimmt.</translation>
    </message>
    <message>
        <source>%1 is not one of the %2 files the list takes (%3).</source>
        <translation>%1 gehört nicht zu den %2-Dateien, die die Liste aufnimmt (%3).</translation>
    </message>
    <message>
        <source>a picture</source>
        <translation>ein Bild</translation>
    </message>
    <message>
        <source>part of a web page</source>
        <translation>ein Teil einer Webseite</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>data of another kind</source>
        <translation>Daten anderer Art</translation>
    </message>
</context>
<context>
    <name>EmptyListQuestion</name>
    <message>
        <source>1 folder</source>
        <translation>1 Ordner</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 Ordner</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>2 folders and 1 file</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Empty the list of %1?</source>
        <translation>Die Liste leeren? Sie enthält %1.</translation>
    </message>
    <message>
        <source>Empty the lists of %1, and of %2?</source>
        <translation>Die Listen mit %1 und mit %2 leeren?</translation>
    </message>
</context>
<context>
    <name>EraseJob</name>
    <message>
        <source>erase</source>
        <translation>Löschvorgang</translation>
    </message>
    <message>
        <source>The disc was not erased.</source>
        <translation>Der Datenträger wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>The %1 in %2 was erased (%3) in %4.</source>
        <translation>Der Datenträger (%1) in %2 wurde in %4 gelöscht (%3).</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>unbekannte Art</translation>
    </message>
    <message>
        <source>full</source>
        <translation>vollständig</translation>
    </message>
    <message>
        <source>quick</source>
        <translation>schnell</translation>
    </message>
</context>
<context>
    <name>FolderCheckDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation>Datenträger wird vorbereitet</translation>
    </message>
    <message>
        <source>Looking at the folders for the disc…</source>
        <translation>Die Ordner für den Datenträger werden geprüft …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ImageBurnJob</name>
    <message>
        <source>image</source>
        <translation>Abbild</translation>
    </message>
    <message>
        <source>The image was not burnt.</source>
        <translation>Das Abbild wurde nicht gebrannt.</translation>
    </message>
</context>
<context>
    <name>ImageCreationJob</name>
    <message>
        <source>image</source>
        <translation>Abbild</translation>
    </message>
    <message>
        <source>The image was not made.</source>
        <translation>Das Abbild wurde nicht erstellt.</translation>
    </message>
    <message>
        <source>Image %1 made of %2: %3 in %4.</source>
        <translation>Abbild %1 aus %2 erstellt: %3 in %4.</translation>
    </message>
    <message>
        <source>The making of the image was cancelled; %1 is as it was.</source>
        <translation>Das Erstellen des Abbilds wurde abgebrochen; %1 ist unverändert.</translation>
    </message>
    <message>
        <source>The making of the image was cancelled; nothing was left behind.</source>
        <translation>Das Erstellen des Abbilds wurde abgebrochen; es blieb nichts zurück.</translation>
    </message>
</context>
<context>
    <name>ImagePanel</name>
    <message>
        <source>Working out the SHA-256: %p%</source>
        <translation>SHA-256 wird berechnet: %p %</translation>
    </message>
    <message>
        <source>Paste the SHA-256 the download gives</source>
        <translation>SHA-256 des Downloads hier einfügen</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Abbild:</translation>
    </message>
    <message>
        <source>SHA-256:</source>
        <translation>SHA-256:</translation>
    </message>
    <message>
        <source>Expected:</source>
        <translation>Erwartet:</translation>
    </message>
    <message>
        <source>None chosen</source>
        <translation>Keines gewählt</translation>
    </message>
    <message>
        <source>Burn Image, a drop onto the window or opening an .iso, .img or .cue file with Tarnovix chooses one.</source>
        <translation>Abbild brennen, Ablegen auf dem Fenster oder das Öffnen einer .iso-, .img- oder .cue-Datei mit Tarnovix wählt eines.</translation>
    </message>
</context>
<context>
    <name>ImagesController</name>
    <message>
        <source>Select a folder to export to ISO format.</source>
        <translation>Wählen Sie einen Ordner, der als ISO-Abbild gespeichert werden soll.</translation>
    </message>
    <message>
        <source>Select a folder to save the Image.iso file.</source>
        <translation>Wählen Sie einen Ordner zum Speichern der Datei Image.iso.</translation>
    </message>
    <message>
        <source>Select an .iso or .img image to burn to media.</source>
        <translation>Wählen Sie ein .iso- oder .img-Abbild, das auf einen Datenträger gebrannt werden soll.</translation>
    </message>
    <message>
        <source>Image %1, %2, on %3</source>
        <translation>Abbild %1, %2, auf %3</translation>
    </message>
    <message>
        <source>Not worked out: %1</source>
        <translation>Nicht berechnet: %1</translation>
    </message>
    <message>
        <source>A CUE sheet of %1 (%2), in %3</source>
        <translation>Ein CUE-Sheet zu %1 (%2), in %3</translation>
    </message>
    <message>
        <source>no file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>%1, in %2</source>
        <translation>%1, in %2</translation>
    </message>
    <message>
        <source>the CUE sheet names no file</source>
        <translation>das CUE-Sheet nennt keine Datei</translation>
    </message>
    <message>
        <source>Paste the sum the download gives to compare it with the image&apos;s.</source>
        <translation>Fügen Sie die Prüfsumme des Downloads ein, um sie mit der des Abbilds zu vergleichen.</translation>
    </message>
    <message>
        <source>That is not a SHA-256 sum: it has 64 hexadecimal digits.</source>
        <translation>Das ist keine SHA-256-Prüfsumme: Sie hat 64 Hexadezimalziffern.</translation>
    </message>
    <message>
        <source>the sum given</source>
        <translation>der angegebenen Prüfsumme</translation>
    </message>
    <message>
        <source>the sum in %1</source>
        <translation>der Prüfsumme in %1</translation>
    </message>
    <message>
        <source>The image&apos;s own sum is still being worked out.</source>
        <translation>Die Prüfsumme des Abbilds wird noch berechnet.</translation>
    </message>
    <message>
        <source>The image&apos;s own sum could not be worked out.</source>
        <translation>Die Prüfsumme des Abbilds konnte nicht berechnet werden.</translation>
    </message>
    <message>
        <source>The image matches %1.</source>
        <translation>Das Abbild stimmt mit %1 überein.</translation>
    </message>
    <message>
        <source>The image does NOT match %1: it may be damaged or another download.</source>
        <translation>Das Abbild stimmt NICHT mit %1 überein: Es ist vielleicht beschädigt oder ein anderer Download.</translation>
    </message>
    <message>
        <source>Burn it from the image tab once the other items are on their list.</source>
        <translation>Brennen Sie es im ISO-Tab, sobald die anderen Objekte in ihrer Liste sind.</translation>
    </message>
    <message>
        <source>Only one image is taken at a time; these were not: %1.</source>
        <translation>Es wird jeweils nur ein Abbild übernommen; diese nicht: %1.</translation>
    </message>
    <message>
        <source>“%1” is on the image tab.</source>
        <translation>„%1“ ist im ISO-Tab.</translation>
    </message>
    <message>
        <source>The image is on the image tab; Cancel leaves it there to burn later.</source>
        <translation>Das Abbild ist im ISO-Tab; mit Abbrechen bleibt es dort, um es später zu brennen.</translation>
    </message>
    <message>
        <source>Only one image is burnt at a time; these were not taken: %1.</source>
        <translation>Es wird jeweils nur ein Abbild gebrannt; diese wurden nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>Burn “%1” to the disc in %2?</source>
        <translation>„%1“ auf den Datenträger in %2 brennen?</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be burnt.</source>
        <translation>Das CUE-Sheet kann nicht gebrannt werden.</translation>
    </message>
    <message>
        <source>A CUE sheet&apos;s image is burnt to a blank CD-R or CD-RW; the drive holds %1.</source>
        <translation>Das Abbild eines CUE-Sheets wird auf eine leere CD-R oder CD-RW gebrannt; im Laufwerk liegt %1.</translation>
    </message>
    <message>
        <source>no disc</source>
        <translation>kein Datenträger</translation>
    </message>
    <message>
        <source>The image takes %1 sectors; the %2 has room for %3.</source>
        <translation>Das Abbild belegt %1 Sektoren; auf der %2 ist Platz für %3.</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be burnt to this disc.</source>
        <translation>Das CUE-Sheet kann nicht auf diesen Datenträger gebrannt werden.</translation>
    </message>
    <message>
        <source>The image does not match the sum given for it.</source>
        <translation>Das Abbild stimmt nicht mit der dafür angegebenen Prüfsumme überein.</translation>
    </message>
    <message>
        <source>“%1” may be damaged or another download than the one meant. Burn it anyway?</source>
        <translation>„%1“ ist vielleicht beschädigt oder ein anderer Download als der gemeinte. Trotzdem brennen?</translation>
    </message>
</context>
<context>
    <name>JobEndDialog</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The operation is complete.</source>
        <translation>Der Vorgang ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>JobNotice</name>
    <message>
        <source>The job is done.</source>
        <translation>Der Auftrag ist erledigt.</translation>
    </message>
    <message>
        <source>The job was stopped.</source>
        <translation>Der Auftrag wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>Der Auftrag ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>JobPresenter</name>
    <message>
        <source>The tray did not open.</source>
        <translation>Die Schublade hat sich nicht geöffnet.</translation>
    </message>
    <message>
        <source>The drive utility gave no answer.</source>
        <translation>Das Laufwerksprogramm hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Insert a blank disc for copy %1 of %2 and click OK, or click Cancel to stop.</source>
        <translation>Legen Sie einen Rohling für Kopie %1 von %2 ein und klicken Sie auf OK, oder klicken Sie zum Beenden auf Abbrechen.</translation>
    </message>
    <message>
        <source>Insert a writable media and click OK or click Cancel to stop the media duplication.</source>
        <translation>Legen Sie einen beschreibbaren Datenträger ein und klicken Sie auf OK, oder klicken Sie auf Abbrechen, um das Kopieren zu beenden.</translation>
    </message>
    <message>
        <source>Stop writing the disc?</source>
        <translation>Schreiben des Datenträgers abbrechen?</translation>
    </message>
    <message>
        <source>A disc is being erased. Stop erasing and quit?</source>
        <translation>Ein Datenträger wird gerade gelöscht. Löschen abbrechen und beenden?</translation>
    </message>
    <message>
        <source>A disc is being written. Stop writing and quit?</source>
        <translation>Ein Datenträger wird gerade geschrieben. Schreiben abbrechen und beenden?</translation>
    </message>
    <message>
        <source>Keep Erasing lets the erase finish; Tarnovix can be quit once it has ended.</source>
        <translation>„Weiter löschen“ lässt den Löschvorgang zu Ende laufen; danach kann Tarnovix beendet werden.</translation>
    </message>
    <message>
        <source>Keep Writing lets the burn finish; Tarnovix can be quit once it has ended.</source>
        <translation>„Weiter schreiben“ lässt den Brennvorgang zu Ende laufen; danach kann Tarnovix beendet werden.</translation>
    </message>
</context>
<context>
    <name>LeftOutFiles</name>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>The converter ffmpeg was not found.</source>
        <translation>Der Konverter ffmpeg wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file %1 was not added.</source>
        <translation>Die Datei %1 wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 files were not added.</source>
        <translation>%1 Dateien wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Tarnovix needs ffmpeg to read how long audio and video files play; it looks for it at %1. Install ffmpeg and start Tarnovix again.</source>
        <translation>Tarnovix benötigt ffmpeg, um die Spieldauer von Audio- und Videodateien zu ermitteln; es sucht es unter %1. Installieren Sie ffmpeg und starten Sie Tarnovix erneut.</translation>
    </message>
    <message>
        <source>Not added:</source>
        <translation>Nicht hinzugefügt:</translation>
    </message>
    <message>
        <source>It has no picture, so it cannot go on a video disc.</source>
        <translation>Sie enthält kein Bild und kann daher nicht auf einen Video-Datenträger gebrannt werden.</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long it plays, so it cannot be measured for the disc.</source>
        <translation>ffmpeg kann nicht ermitteln, wie lange sie läuft; daher lässt sich ihr Platz auf dem Datenträger nicht berechnen.</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long this file plays, so it cannot be measured for the disc:</source>
        <translation>ffmpeg kann nicht ermitteln, wie lange diese Datei läuft; daher lässt sich ihr Platz auf dem Datenträger nicht berechnen:</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long these files play, so they cannot be measured for the disc:</source>
        <translation>ffmpeg kann nicht ermitteln, wie lange diese Dateien laufen; daher lässt sich ihr Platz auf dem Datenträger nicht berechnen:</translation>
    </message>
    <message>
        <source>This file has no picture, so it cannot go on a video disc:</source>
        <translation>Diese Datei enthält kein Bild und kann daher nicht auf einen Video-Datenträger gebrannt werden:</translation>
    </message>
    <message>
        <source>These files have no picture, so they cannot go on a video disc:</source>
        <translation>Diese Dateien enthalten kein Bild und können daher nicht auf einen Video-Datenträger gebrannt werden:</translation>
    </message>
    <message>
        <source>The other file was added.</source>
        <translation>Die andere Datei wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>The other files were added.</source>
        <translation>Die anderen Dateien wurden hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>ListsController</name>
    <message>
        <source>There is no file selected.</source>
        <translation>Es ist keine Datei ausgewählt.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarnovix</source>
        <translation>Tarnovix</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Add audio files to the list</source>
        <translation>Audiodateien zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Add the audio files of a folder</source>
        <translation>Die Audiodateien eines Ordners hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected files from the list</source>
        <translation>Die ausgewählten Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Alle Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Listen to the selected file</source>
        <translation>Die ausgewählte Datei anhören</translation>
    </message>
    <message>
        <source>New Disc</source>
        <translation>Neuer Datenträger</translation>
    </message>
    <message>
        <source>Start a new, empty disc</source>
        <translation>Einen neuen, leeren Datenträger beginnen</translation>
    </message>
    <message>
        <source>Copy Disc</source>
        <translation>Datenträger kopieren</translation>
    </message>
    <message>
        <source>Copy a disc with this drive</source>
        <translation>Einen Datenträger mit diesem Laufwerk kopieren</translation>
    </message>
    <message>
        <source>Disc:</source>
        <translation>Datenträger:</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>Audio-CD</translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation>Titel für jeden CD-Spieler, bis zu 80 Minuten</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>MP3-CD</translation>
    </message>
    <message>
        <source>MP3 files on a CD</source>
        <translation>MP3-Dateien auf einer CD</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>MP3-DVD</translation>
    </message>
    <message>
        <source>MP3 files on a DVD</source>
        <translation>MP3-Dateien auf einer DVD</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Add video files to the list</source>
        <translation>Videodateien zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Add the video files of a folder</source>
        <translation>Die Videodateien eines Ordners hinzufügen</translation>
    </message>
    <message>
        <source>Watch the selected file</source>
        <translation>Die ausgewählte Datei ansehen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Video standard and sound format</source>
        <translation>Videonorm und Tonformat</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>Video-DVD</translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD</source>
        <translation>MPEG-2-Video auf einer DVD</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Video-Blu-ray</translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation>MPEG-2-Video auf einer Blu-ray-Disc</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Add single files to the disc&apos;s root</source>
        <translation>Einzelne Dateien in das Hauptverzeichnis des Datenträgers aufnehmen</translation>
    </message>
    <message>
        <source>Add a folder to the disc</source>
        <translation>Einen Ordner zum Datenträger hinzufügen</translation>
    </message>
    <message>
        <source>Remove the selected folders from the list</source>
        <translation>Die ausgewählten Ordner aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Remove every folder from the list</source>
        <translation>Alle Ordner aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>Daten-CD</translation>
    </message>
    <message>
        <source>Files and folders on a CD</source>
        <translation>Dateien und Ordner auf einer CD</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>Daten-DVD</translation>
    </message>
    <message>
        <source>Files and folders on a DVD</source>
        <translation>Dateien und Ordner auf einer DVD</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Daten-Blu-ray</translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc</source>
        <translation>Dateien und Ordner auf einer Blu-ray-Disc</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Create Image</source>
        <translation>Abbild erstellen</translation>
    </message>
    <message>
        <source>Make an ISO image of a folder</source>
        <translation>Ein ISO-Abbild eines Ordners erstellen</translation>
    </message>
    <message>
        <source>Burn Image</source>
        <translation>Abbild brennen</translation>
    </message>
    <message>
        <source>Burn an ISO image to a disc</source>
        <translation>Ein ISO-Abbild auf einen Datenträger brennen</translation>
    </message>
    <message>
        <source>Create Image makes an ISO image of any folder, with Joliet and Rock Ridge names.
Burn Image writes an .iso or .img image to the disc in the drive.</source>
        <translation type="vanished">„Abbild erstellen“ erstellt ein ISO-Abbild eines beliebigen Ordners, mit Joliet- und Rock-Ridge-Namen.
„Abbild brennen“ schreibt ein .iso- oder .img-Abbild auf den Datenträger im Laufwerk.</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Erase a rewritable disc</source>
        <translation>Einen wiederbeschreibbaren Datenträger löschen</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Auswerfen</translation>
    </message>
    <message>
        <source>Open the drive&apos;s tray</source>
        <translation>Die Schublade des Laufwerks öffnen</translation>
    </message>
    <message>
        <source>Close Tray</source>
        <translation>Schublade schließen</translation>
    </message>
    <message>
        <source>Close the drive&apos;s tray</source>
        <translation>Die Schublade des Laufwerks schließen</translation>
    </message>
    <message>
        <source>Disc Info</source>
        <translation>Datenträgerinfo</translation>
    </message>
    <message>
        <source>Show what the drive reports about the disc</source>
        <translation>Anzeigen, was das Laufwerk über den Datenträger meldet</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Choose the window&apos;s colours</source>
        <translation>Die Farben des Fensters wählen</translation>
    </message>
    <message>
        <source>The tools work on the drive chosen in the Drive menu.</source>
        <translation>Die Werkzeuge arbeiten mit dem im Menü „Laufwerk“ gewählten Laufwerk.</translation>
    </message>
    <message>
        <source>Disc space</source>
        <translation>Speicherplatz</translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation>Audio-CD brennen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Drive</source>
        <translation>&amp;Laufwerk</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;New Disc…</source>
        <translation>&amp;Neuer Datenträger …</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Audio</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>&amp;Video</source>
        <translation>&amp;Video</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Daten</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Ctrl+3</translation>
    </message>
    <message>
        <source>&amp;ISO</source>
        <translation>&amp;ISO</translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation>Ctrl+4</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation>Ctrl+5</translation>
    </message>
    <message>
        <source>No drive found</source>
        <translation>Kein Laufwerk gefunden</translation>
    </message>
    <message>
        <source>Drive 2</source>
        <translation>Laufwerk 2</translation>
    </message>
    <message>
        <source>Drive 3</source>
        <translation>Laufwerk 3</translation>
    </message>
    <message>
        <source>Drive 4</source>
        <translation>Laufwerk 4</translation>
    </message>
    <message>
        <source>Drive 5</source>
        <translation>Laufwerk 5</translation>
    </message>
    <message>
        <source>Drive 6</source>
        <translation>Laufwerk 6</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Debug-Modus</translation>
    </message>
    <message>
        <source>About Tarnovix</source>
        <translation>Über Tarnovix</translation>
    </message>
    <message>
        <source>Tarnovix Home Page</source>
        <translation type="vanished">Tarnovix-Website</translation>
    </message>
    <message>
        <source>Quillanbrook Home Page</source>
        <translation>Quillanbrook-Website</translation>
    </message>
    <message>
        <source>Submit a Support Ticket</source>
        <translation>Supportanfrage senden</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album:</translation>
    </message>
    <message>
        <source>The album title the Audio CD carries as CD-TEXT</source>
        <translation>Der Albumtitel, den die Audio-CD als CD-TEXT trägt</translation>
    </message>
    <message>
        <source>No album title</source>
        <translation>Kein Albumtitel</translation>
    </message>
    <message>
        <source>Performer:</source>
        <translation>Interpret:</translation>
    </message>
    <message>
        <source>The album performer the Audio CD carries as CD-TEXT</source>
        <translation>Der Interpret des Albums, den die Audio-CD als CD-TEXT trägt</translation>
    </message>
    <message>
        <source>No performer</source>
        <translation>Kein Interpret</translation>
    </message>
    <message>
        <source>Create Image makes an ISO image of any folder, with Joliet and Rock Ridge names.
Burn Image writes an .iso or .img image, or a .cue sheet with its .bin, to the disc in the drive.</source>
        <translation>Abbild erstellen macht ein ISO-Abbild eines beliebigen Ordners, mit Joliet- und Rock-Ridge-Namen.
Abbild brennen schreibt ein .iso- oder .img-Abbild oder ein .cue-Sheet mit seiner .bin-Datei auf den Datenträger im Laufwerk.</translation>
    </message>
    <message>
        <source>Tarnovix Help</source>
        <translation>Tarnovix-Hilfe</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>Tarnovix Help</source>
        <translation>Tarnovix-Hilfe</translation>
    </message>
</context>
<context>
    <name>MediumStatus</name>
    <message>
        <source>no disc</source>
        <translation>keinen Datenträger</translation>
    </message>
    <message>
        <source>an unknown medium</source>
        <translation>ein unbekanntes Medium</translation>
    </message>
    <message>
        <source>a blank %1</source>
        <translation>eine leere %1</translation>
    </message>
    <message>
        <source>a pressed %1</source>
        <translation>eine gepresste %1</translation>
    </message>
    <message>
        <source>an unformatted %1</source>
        <translation>eine unformatierte %1</translation>
    </message>
    <message>
        <source>a closed %1</source>
        <translation>eine abgeschlossene %1</translation>
    </message>
    <message>
        <source>a %1 with data</source>
        <translation>eine %1 mit Daten</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>eine %1</translation>
    </message>
    <message>
        <source>Drive %1 holds %2.</source>
        <translation>Laufwerk %1 enthält %2.</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>1 session</source>
        <translation>1 Sitzung</translation>
    </message>
    <message>
        <source>%1 sessions</source>
        <translation>%1 Sitzungen</translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3 will be lost.</source>
        <translation>%1 in Laufwerk %2 löschen? Der Inhalt (%3) geht verloren.</translation>
    </message>
    <message>
        <source>A full erase blanks the whole CD-RW, which takes about as long as writing it.</source>
        <translation>Vollständiges Löschen leert die ganze CD-RW; das dauert etwa so lange wie das Beschreiben.</translation>
    </message>
    <message>
        <source>A quick erase blanks the CD-RW&apos;s table of contents; it can then be written again as a whole.</source>
        <translation>Schnelles Löschen leert das Inhaltsverzeichnis der CD-RW; sie kann danach wieder als Ganzes beschrieben werden.</translation>
    </message>
    <message>
        <source>A full erase blanks the whole DVD-RW, which then takes several sessions. A DVD-RW formatted for writing in place is written over with zeros and stays formatted.</source>
        <translation>Vollständiges Löschen leert die ganze DVD-RW, die danach mehrere Sitzungen aufnimmt. Eine für direktes Überschreiben formatierte DVD-RW wird mit Nullen überschrieben und bleibt formatiert.</translation>
    </message>
    <message>
        <source>A quick erase leaves a DVD-RW taking one session, written at once; erase it fully to add sessions later. A DVD-RW formatted for writing in place stays formatted.</source>
        <translation>Nach schnellem Löschen nimmt eine DVD-RW nur eine Sitzung auf, die in einem Zug geschrieben wird; löschen Sie sie vollständig, um später Sitzungen hinzuzufügen. Eine für direktes Überschreiben formatierte DVD-RW bleibt formatiert.</translation>
    </message>
    <message>
        <source>A full erase writes zeros over the whole %1; it stays formatted.</source>
        <translation>Vollständiges Löschen überschreibt die ganze %1 mit Nullen; sie bleibt formatiert.</translation>
    </message>
    <message>
        <source>A quick erase writes zeros over the start of the %1, where its file system begins; it stays formatted.</source>
        <translation>Schnelles Löschen überschreibt den Anfang der %1, wo ihr Dateisystem beginnt, mit Nullen; sie bleibt formatiert.</translation>
    </message>
    <message>
        <source>An erased disc cannot be read back.</source>
        <translation>Ein gelöschter Datenträger kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3, %4, will be lost.</source>
        <translation>%1 in Laufwerk %2 löschen? Der Inhalt (%3, %4) geht verloren.</translation>
    </message>
</context>
<context>
    <name>NewDiscDialog</name>
    <message>
        <source>New Disc</source>
        <translation>Neuer Datenträger</translation>
    </message>
    <message>
        <source>Choose the kind of disc to make. The lists are emptied.</source>
        <translation>Wählen Sie die Art des Datenträgers. Die Listen werden geleert.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>Audio-CD</translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation>Titel für jeden CD-Spieler, bis zu 80 Minuten</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>MP3-CD</translation>
    </message>
    <message>
        <source>MP3 files on a CD, about 9 hours</source>
        <translation>MP3-Dateien auf einer CD, etwa 9 Stunden</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>MP3-DVD</translation>
    </message>
    <message>
        <source>MP3 files on a DVD, about 38 hours</source>
        <translation>MP3-Dateien auf einer DVD, etwa 38 Stunden</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>Video-DVD</translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD, up to 150 minutes</source>
        <translation>MPEG-2-Video auf einer DVD, bis zu 150 Minuten</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Video-Blu-ray</translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation>MPEG-2-Video auf einer Blu-ray-Disc</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>Daten-CD</translation>
    </message>
    <message>
        <source>Files and folders on a CD, 700 MB</source>
        <translation>Dateien und Ordner auf einer CD, 700 MB</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>Daten-DVD</translation>
    </message>
    <message>
        <source>Files and folders on a DVD, 4.7 GB</source>
        <translation>Dateien und Ordner auf einer DVD, 4,7 GB</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Daten-Blu-ray</translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc, 25 GB</source>
        <translation>Dateien und Ordner auf einer Blu-ray-Disc, 25 GB</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Supported files (%1)</source>
        <translation>Unterstützte Dateien (%1)</translation>
    </message>
</context>
<context>
    <name>PreviewPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>This file cannot be played.</source>
        <translation>Diese Datei kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>No video</source>
        <translation>Kein Video</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Zurückspulen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Vorspulen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Video could not be played.</source>
        <translation>Das Video konnte nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Adding files</source>
        <translation>Dateien werden hinzugefügt</translation>
    </message>
    <message>
        <source>Reading the files…</source>
        <translation>Die Dateien werden gelesen …</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ProgressLines</name>
    <message>
        <source>Preparing the drive</source>
        <translation>Laufwerk wird vorbereitet</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Closing the disc</source>
        <translation>Datenträger wird abgeschlossen</translation>
    </message>
    <message>
        <source>Erasing</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatieren</translation>
    </message>
    <message>
        <source>Reading the disc</source>
        <translation>Datenträger wird gelesen</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Building the image</source>
        <translation>Abbild wird erstellt</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>%1 of %2</source>
        <comment>1.20 GB of 3.27 GB</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>noch %1</translation>
    </message>
</context>
<context>
    <name>Refusals</name>
    <message>
        <source>No disc</source>
        <translation>Kein Datenträger</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a writable media on the drive and try again.</source>
        <translation>Im Laufwerk liegt kein Datenträger. Legen Sie einen beschreibbaren Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive to copy and try again.</source>
        <translation>Im Laufwerk liegt kein Datenträger. Legen Sie den zu kopierenden Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a rewritable media on the drive and try again.</source>
        <translation>Im Laufwerk liegt kein Datenträger. Legen Sie einen wiederbeschreibbaren Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive and try again.</source>
        <translation>Im Laufwerk liegt kein Datenträger. Legen Sie einen Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Media not writable</source>
        <translation>Datenträger nicht beschreibbar</translation>
    </message>
    <message>
        <source>The media on the drive is not writable. Insert a writable media on the drive and try again.</source>
        <translation>Der Datenträger im Laufwerk ist nicht beschreibbar. Legen Sie einen beschreibbaren Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Media not rewritable</source>
        <translation>Datenträger nicht wiederbeschreibbar</translation>
    </message>
    <message>
        <source>The media on the drive is not rewritable. Insert a rewritable media on the drive and try again.</source>
        <translation>Der Datenträger im Laufwerk ist nicht wiederbeschreibbar. Legen Sie einen wiederbeschreibbaren Datenträger ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No audio files on the list</source>
        <translation>Keine Audiodateien in der Liste</translation>
    </message>
    <message>
        <source>There are no audio files on the list. Add audio files to the list and try again.</source>
        <translation>Die Liste enthält keine Audiodateien. Fügen Sie der Liste Audiodateien hinzu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No video files on the list</source>
        <translation>Keine Videodateien in der Liste</translation>
    </message>
    <message>
        <source>There are no video files on the list. Add video files to the list and try again.</source>
        <translation>Die Liste enthält keine Videodateien. Fügen Sie der Liste Videodateien hinzu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>No folders on the list</source>
        <translation>Keine Ordner in der Liste</translation>
    </message>
    <message>
        <source>There are no folders on the list. Add folders to the list and try again.</source>
        <translation>Die Liste enthält keine Ordner. Fügen Sie der Liste Ordner hinzu und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Media not CD</source>
        <translation>Datenträger ist keine CD</translation>
    </message>
    <message>
        <source>The media on the drive is not a CD. Insert a writable CD on the drive and try again.</source>
        <translation>Der Datenträger im Laufwerk ist keine CD. Legen Sie eine beschreibbare CD ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Media not DVD</source>
        <translation>Datenträger ist keine DVD</translation>
    </message>
    <message>
        <source>The media on the drive is not a DVD. Insert a writable DVD on the drive and try again.</source>
        <translation>Der Datenträger im Laufwerk ist keine DVD. Legen Sie eine beschreibbare DVD ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Media not Blu-ray</source>
        <translation>Datenträger ist keine Blu-ray</translation>
    </message>
    <message>
        <source>The media on the drive is not a Blu-ray. Insert a writable Blu-ray on the drive and try again.</source>
        <translation>Der Datenträger im Laufwerk ist keine Blu-ray. Legen Sie eine beschreibbare Blu-ray ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Warning 0060.</source>
        <translation>Warnung 0060.</translation>
    </message>
    <message>
        <source>Warning 0050.</source>
        <translation>Warnung 0050.</translation>
    </message>
    <message>
        <source>Warning 0010.</source>
        <translation>Warnung 0010.</translation>
    </message>
    <message>
        <source>Warning 0000.</source>
        <translation>Warnung 0000.</translation>
    </message>
    <message>
        <source>Warning 0090.</source>
        <translation>Warnung 0090.</translation>
    </message>
    <message>
        <source>Warning 0070.</source>
        <translation>Warnung 0070.</translation>
    </message>
    <message>
        <source>Warning 0020.</source>
        <translation>Warnung 0020.</translation>
    </message>
</context>
<context>
    <name>ShownSize</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
</context>
<context>
    <name>TabsController</name>
    <message>
        <source>A compilation tab starts with an empty list.</source>
        <translation>Eine Zusammenstellung beginnt mit einer leeren Liste.</translation>
    </message>
</context>
<context>
    <name>ToolRunner</name>
    <message>
        <source>The program could not be started.</source>
        <translation>Das Programm konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The program could not be started: %1</source>
        <translation>Das Programm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The program was stopped before it finished.</source>
        <translation>Das Programm wurde vor seinem Ende abgebrochen.</translation>
    </message>
    <message>
        <source>The program ended with exit status %1.</source>
        <translation>Das Programm endete mit dem Rückgabewert %1.</translation>
    </message>
</context>
<context>
    <name>VideoDiscJob</name>
    <message>
        <source>The %1 could not be authored.</source>
        <translation>Die Struktur von „%1“ konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The image of the %1 could not be made.</source>
        <translation>Das Abbild von „%1“ konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Es wurde nichts gebrannt.</translation>
    </message>
</context>
<context>
    <name>VideoSettingsDialog</name>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation>Videonorm</translation>
    </message>
    <message>
        <source>NTSC (720 × 480, 29.97 frames a second)</source>
        <translation>NTSC (720 × 480, 29,97 Bilder pro Sekunde)</translation>
    </message>
    <message>
        <source>PAL (720 × 576, 25 frames a second)</source>
        <translation>PAL (720 × 576, 25 Bilder pro Sekunde)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Dolby Digital (AC-3)</source>
        <translation>Dolby Digital (AC-3)</translation>
    </message>
    <message>
        <source>MPEG audio (MP2)</source>
        <translation>MPEG-Audio (MP2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>WorkingFolders</name>
    <message>
        <source>Could not make %1: %2</source>
        <translation>%1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not make %1: %2 (%3)</source>
        <translation>%1 konnte nicht angelegt werden: %2 (%3)</translation>
    </message>
</context>
</TS>
