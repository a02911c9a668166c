<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutText</name>
    <message>
        <source>%1 unknown</source>
        <comment>libburn unknown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: %1, GNU General Public License version 3 or later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddingController</name>
    <message>
        <source>Nothing was added to the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing can be added while a disc is being made. Drop it again once the job has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other files are being added. Drop it again once they are on the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What was dropped is %1, not files or folders. The list takes %2 dragged from a file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not everything dropped was added to the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio files, and folders that hold them,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video files, and folders that hold them,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>folders and files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing given could be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing given was added to the %1 list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not everything given was added to the %1 list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Erasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the List</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not remove the link %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error #0008. Application will exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error #0009. Application will exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error #000a. Application will exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error #000b. Application will exit.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioCdJob</name>
    <message>
        <source>The titles could not be written to %1: %2. Nothing was burnt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BurnChoices</name>
    <message>
        <source>Fastest</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BurnController</name>
    <message>
        <source>The list does not fit on the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove some of it, or choose a larger disc. Nothing was burnt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>1 folder and 3 files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>what a list holds, and its size</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, on %3</source>
        <comment>Data DVD, 3 files, 2.10 MB, on the drive</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be read for the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be read for the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a volume to duplicate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy of the disc in %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BurnJob</name>
    <message>
        <source>Copy %1 of %2: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc does not match what was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check of the %1 was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc was written, but it was not read back to the end: whether it holds what was written is not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 test-written on %2 (a simulation: nothing was recorded)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 copies of the %3 written on %4</source>
        <comment>2 of 3 copies of the Data DVD written on the drive</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <comment>Data DVD written to the drive</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>in 2:41</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 each in %2</source>
        <comment>3.27 GB each in 2:41</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>3.27 GB in 2:41</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc was not written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BurnOptionsDialog</name>
    <message>
        <source>Burn Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate (test write, nothing is burnt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify the disc after writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the disc open for more sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Working</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working on the disc. This can take a while…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>buffer %1%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CapacityController</name>
    <message>
        <source>Disc space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 % of the %2&apos;s capacity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorWell</name>
    <message>
        <source>Red %1, green %2, blue %3, alpha %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorsDialog</name>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternating rows (the lists then follow the desktop&apos;s light or dark appearance)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbars:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom bar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space occupied:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space occupied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompilationTableModels</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConvertingDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting the files for the disc…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the whole job</source>
        <comment>42% of the whole job</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscCopyJob</name>
    <message>
        <source>copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc was not read to the end; nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy was not burnt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscJob</name>
    <message>
        <source>The %1 was not finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays as it is: nothing of this burn has been written to it yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1 that is cancelled while it is written cannot be used again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc will be left blank or unreadable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unformatted (formatted when first written)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The write was stopped; the drive did not say what the disc holds now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The write was stopped. The disc in %1 is now: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter wrote no file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was written; the files made for it were removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscKinds</name>
    <message>
        <source>the %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a Blu-ray disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 blocks)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list holds %1; %2 holds %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list takes %1; %2 holds %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list plays %1; %2 holds %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 (usual size)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn MP3 CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn MP3 DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Video DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Video Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Data CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Data DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Data Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiscToolsController</name>
    <message>
        <source>Full Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DriveMenuTitles</name>
    <message>
        <source>no disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>blank %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>appendable %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unformatted %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pressed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown medium</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrivesController</name>
    <message>
        <source>The drive utility could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive was not asked about its disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive did not answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive did not answer in %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0030.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0040.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (drive %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DroppedItems</name>
    <message>
        <source>audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is neither a file nor a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 holds none of the %2 files the list takes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not one of the %2 files the list takes (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>part of a web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data of another kind</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptyListQuestion</name>
    <message>
        <source>1 folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>2 folders and 1 file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the list of %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty the lists of %1, and of %2?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EraseJob</name>
    <message>
        <source>erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disc was not erased.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 in %2 was erased (%3) in %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quick</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderCheckDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking at the folders for the disc…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageBurnJob</name>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image was not burnt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageCreationJob</name>
    <message>
        <source>image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image was not made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image %1 made of %2: %3 in %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The making of the image was cancelled; %1 is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The making of the image was cancelled; nothing was left behind.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImagesController</name>
    <message>
        <source>Select a folder to export to ISO format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a folder to save the Image.iso file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an .iso or .img image to burn to media.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image %1, %2, on %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobEndDialog</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The operation is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobNotice</name>
    <message>
        <source>The job is done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobPresenter</name>
    <message>
        <source>The tray did not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drive utility gave no answer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a blank disc for copy %1 of %2 and click OK, or click Cancel to stop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert a writable media and click OK or click Cancel to stop the media duplication.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop writing the disc?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A disc is being erased. Stop erasing and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A disc is being written. Stop writing and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Erasing lets the erase finish; Tarnovix can be quit once it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Writing lets the burn finish; Tarnovix can be quit once it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftOutFiles</name>
    <message>
        <source>and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter ffmpeg was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was not added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files were not added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnovix needs ffmpeg to read how long audio and video files play; it looks for it at %1. Install ffmpeg and start Tarnovix again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not added:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has no picture, so it cannot go on a video disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long it plays, so it cannot be measured for the disc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long this file plays, so it cannot be measured for the disc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long these files play, so they cannot be measured for the disc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file has no picture, so it cannot go on a video disc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files have no picture, so they cannot go on a video disc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other file was added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The other files were added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListsController</name>
    <message>
        <source>There is no file selected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tarnovix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add audio files to the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the audio files of a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the selected files from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen to the selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a new, empty disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy a disc with this drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files on a CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files on a DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add video files to the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the video files of a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch the selected file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video standard and sound format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add single files to the disc&apos;s root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a folder to the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the selected folders from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove every folder from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make an ISO image of a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn an ISO image to a disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Image makes an ISO image of any folder, with Joliet and Rock Ridge names.
Burn Image writes an .iso or .img image to the disc in the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase a rewritable disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the drive&apos;s tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the drive&apos;s tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show what the drive reports about the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the window&apos;s colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tools work on the drive chosen in the Drive menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disc space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Disc…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ISO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No drive found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tarnovix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnovix Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillanbrook Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit a Support Ticket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediumStatus</name>
    <message>
        <source>no disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unknown medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a blank %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a pressed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an unformatted %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a closed %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1 with data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive %1 holds %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3 will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A full erase blanks the whole CD-RW, which takes about as long as writing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A quick erase blanks the CD-RW&apos;s table of contents; it can then be written again as a whole.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A full erase blanks the whole DVD-RW, which then takes several sessions. A DVD-RW formatted for writing in place is written over with zeros and stays formatted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A quick erase leaves a DVD-RW taking one session, written at once; erase it fully to add sessions later. A DVD-RW formatted for writing in place stays formatted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A full erase writes zeros over the whole %1; it stays formatted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A quick erase writes zeros over the start of the %1, where its file system begins; it stays formatted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An erased disc cannot be read back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3, %4, will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewDiscDialog</name>
    <message>
        <source>New Disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the kind of disc to make. The lists are emptied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files on a CD, about 9 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 files on a DVD, about 38 hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD, up to 150 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a CD, 700 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a DVD, 4.7 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc, 25 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Supported files (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewPlayer</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file cannot be played.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video could not be played.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Adding files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the files…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressLines</name>
    <message>
        <source>Preparing the drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Building the image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>%1 of %2</source>
        <comment>1.20 GB of 3.27 GB</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Refusals</name>
    <message>
        <source>No disc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a writable media on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive to copy and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a rewritable media on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media not writable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media on the drive is not writable. Insert a writable media on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media not rewritable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media on the drive is not rewritable. Insert a rewritable media on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No audio files on the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no audio files on the list. Add audio files to the list and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No video files on the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no video files on the list. Add video files to the list and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No folders on the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no folders on the list. Add folders to the list and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media not CD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media on the drive is not a CD. Insert a writable CD on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media not DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media on the drive is not a DVD. Insert a writable DVD on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media not Blu-ray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media on the drive is not a Blu-ray. Insert a writable Blu-ray on the drive and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0060.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0050.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0010.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0090.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0070.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning 0020.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShownSize</name>
    <message>
        <source>%1 byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TabsController</name>
    <message>
        <source>A compilation tab starts with an empty list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolRunner</name>
    <message>
        <source>The program could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program could not be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program was stopped before it finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program ended with exit status %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoDiscJob</name>
    <message>
        <source>The %1 could not be authored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image of the %1 could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoSettingsDialog</name>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NTSC (720 × 480, 29.97 frames a second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAL (720 × 576, 25 frames a second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dolby Digital (AC-3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG audio (MP2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkingFolders</name>
    <message>
        <source>Could not make %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not make %1: %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
