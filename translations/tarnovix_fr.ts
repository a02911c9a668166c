<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutText</name>
    <message>
        <source>%1 unknown</source>
        <comment>libburn unknown</comment>
        <translation>%1 (version inconnue)</translation>
    </message>
    <message>
        <source>Licence: %1, GNU General Public License version 3 or later.</source>
        <translation>Licence&#xa0;: %1, GNU General Public License version 3 ou ultérieure.</translation>
    </message>
</context>
<context>
    <name>AddingController</name>
    <message>
        <source>Nothing was added to the list.</source>
        <translation>Rien n&apos;a été ajouté à la liste.</translation>
    </message>
    <message>
        <source>Nothing can be added while a disc is being made. Drop it again once the job has ended.</source>
        <translation>Rien ne peut être ajouté pendant la création d&apos;un disque. Recommencez le glisser-déposer une fois l&apos;opération terminée.</translation>
    </message>
    <message>
        <source>Other files are being added. Drop it again once they are on the list.</source>
        <translation>D&apos;autres fichiers sont en cours d&apos;ajout. Recommencez le glisser-déposer une fois qu&apos;ils sont dans la liste.</translation>
    </message>
    <message>
        <source>What was dropped is %1, not files or folders. The list takes %2 dragged from a file manager.</source>
        <translation>Ce qui a été déposé est %1, et non des fichiers ou des dossiers. La liste accepte %2 glissés depuis un gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Not everything dropped was added to the list.</source>
        <translation>Une partie de ce qui a été déposé n&apos;a pas été ajoutée à la liste.</translation>
    </message>
    <message>
        <source>audio files, and folders that hold them,</source>
        <translation>des fichiers audio, et les dossiers qui en contiennent,</translation>
    </message>
    <message>
        <source>video files, and folders that hold them,</source>
        <translation>des fichiers vidéo, et les dossiers qui en contiennent,</translation>
    </message>
    <message>
        <source>folders and files</source>
        <translation>des dossiers et des fichiers</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Nothing given could be opened.</source>
        <translation>Aucun des éléments fournis n&apos;a pu être ouvert.</translation>
    </message>
    <message>
        <source>Nothing given was added to the %1 list.</source>
        <translation>Aucun des éléments fournis n&apos;a été ajouté à la liste %1.</translation>
    </message>
    <message>
        <source>Not everything given was added to the %1 list.</source>
        <translation>Une partie des éléments fournis n&apos;a pas été ajoutée à la liste %1.</translation>
    </message>
</context>
<context>
    <name>Alert</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Keep Erasing</source>
        <translation>Continuer l&apos;effacement</translation>
    </message>
    <message>
        <source>Keep Writing</source>
        <translation>Continuer la gravure</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>Arrêter et quitter</translation>
    </message>
    <message>
        <source>Empty the List</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Burn</source>
        <translation>Graver</translation>
    </message>
    <message>
        <source>Burn Anyway</source>
        <translation>Graver quand même</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Could not remove the link %1: %2</source>
        <translation>Impossible de supprimer le lien %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Error #0008. Application will exit.</source>
        <translation>Erreur #0008. L&apos;application va se fermer.</translation>
    </message>
    <message>
        <source>Error #0009. Application will exit.</source>
        <translation>Erreur #0009. L&apos;application va se fermer.</translation>
    </message>
    <message>
        <source>Error #000a. Application will exit.</source>
        <translation>Erreur #000a. L&apos;application va se fermer.</translation>
    </message>
    <message>
        <source>Error #000b. Application will exit.</source>
        <translation>Erreur #000b. L&apos;application va se fermer.</translation>
    </message>
</context>
<context>
    <name>AudioCdJob</name>
    <message>
        <source>The titles could not be written to %1: %2. Nothing was burnt.</source>
        <translation>Les titres des pistes n&apos;ont pas pu être écrits dans %1&#xa0;: %2. Rien n&apos;a été gravé.</translation>
    </message>
</context>
<context>
    <name>BurnChoices</name>
    <message>
        <source>Fastest</source>
        <translation>Maximale</translation>
    </message>
</context>
<context>
    <name>BurnController</name>
    <message>
        <source>The list does not fit on the disc.</source>
        <translation>La liste ne tient pas sur le disque.</translation>
    </message>
    <message>
        <source>Remove some of it, or choose a larger disc. Nothing was burnt.</source>
        <translation>Retirez-en une partie, ou choisissez un disque plus grand. Rien n&apos;a été gravé.</translation>
    </message>
    <message>
        <source>Disc</source>
        <translation>Disque</translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 dossier</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 dossiers</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>1 folder and 3 files</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>what a list holds, and its size</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 piste</translation>
    </message>
    <message>
        <source>%1 tracks</source>
        <translation>%1 pistes</translation>
    </message>
    <message>
        <source>%1, %2, on %3</source>
        <comment>Data DVD, 3 files, 2.10 MB, on the drive</comment>
        <translation>%1, %2, sur %3</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>disque</translation>
    </message>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Le fichier %1 n&apos;existe plus.</translation>
    </message>
    <message>
        <source>%1 is not a file.</source>
        <translation>%1 n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read.</source>
        <translation>Le fichier %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The folder %1 no longer exists.</source>
        <translation>Le dossier %1 n&apos;existe plus.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n&apos;est pas un dossier.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Le dossier %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file %1 could not be read for the disc.</source>
        <translation>Le fichier %1 n&apos;a pas pu être lu pour le disque.</translation>
    </message>
    <message>
        <source>The folder %1 could not be read for the disc.</source>
        <translation>Le dossier %1 n&apos;a pas pu être lu pour le disque.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Rien n&apos;a été gravé.</translation>
    </message>
    <message>
        <source>Data disc</source>
        <translation>Disque de données</translation>
    </message>
    <message>
        <source>Select a volume to duplicate.</source>
        <translation>Choisissez un volume à dupliquer.</translation>
    </message>
    <message>
        <source>Copy of the disc in %1</source>
        <translation>Copie du disque dans %1</translation>
    </message>
    <message>
        <source>The titles do not fit into the disc&apos;s CD-TEXT.</source>
        <translation>Les titres ne tiennent pas dans le CD-TEXT du disque.</translation>
    </message>
    <message>
        <source>The titles and performers take %1 packs of CD-TEXT, %2 more than a disc holds (%3, of 12 bytes each, a few of them for the disc&apos;s own use). Shorten some of them in the Audio list. Nothing was burnt.</source>
        <translation>Les titres et les interprètes occupent %1 paquets de CD-TEXT, soit %2 de plus que ce qu&apos;un disque peut contenir (%3, de 12 octets chacun, dont quelques-uns réservés au disque). Raccourcissez-en certains dans la liste audio. Rien n&apos;a été gravé.</translation>
    </message>
</context>
<context>
    <name>BurnJob</name>
    <message>
        <source>Copy %1 of %2: </source>
        <translation>Exemplaire %1 sur %2&#xa0;: </translation>
    </message>
    <message>
        <source>The disc does not match what was written.</source>
        <translation>Le disque ne correspond pas à ce qui a été écrit.</translation>
    </message>
    <message>
        <source>The check of the %1 was cancelled.</source>
        <translation>La vérification (%1) a été annulée.</translation>
    </message>
    <message>
        <source>The disc was written, but it was not read back to the end: whether it holds what was written is not known.</source>
        <translation>Le disque a été écrit, mais sa relecture n&apos;est pas allée jusqu&apos;au bout&#xa0;: on ne sait pas s&apos;il contient ce qui a été écrit.</translation>
    </message>
    <message>
        <source>%1 test-written on %2 (a simulation: nothing was recorded)</source>
        <translation>%1&#xa0;: écriture test sur %2 (simulation&#xa0;: rien n&apos;a été enregistré)</translation>
    </message>
    <message>
        <source>%1 of %2 copies of the %3 written on %4</source>
        <comment>2 of 3 copies of the Data DVD written on the drive</comment>
        <translation>%3&#xa0;: %1 exemplaires sur %2 gravés sur %4</translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <comment>Data DVD written to the drive</comment>
        <translation>%1&#xa0;: gravure sur %2 terminée</translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>in 2:41</comment>
        <translation>en %1</translation>
    </message>
    <message>
        <source>%1 each in %2</source>
        <comment>3.27 GB each in 2:41</comment>
        <translation>%1 par exemplaire en %2</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <comment>3.27 GB in 2:41</comment>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1: %2, verified.</source>
        <translation>%1, %2, disque vérifié.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>The disc was not written.</source>
        <translation>Le disque n&apos;a pas été écrit.</translation>
    </message>
</context>
<context>
    <name>BurnOptionsDialog</name>
    <message>
        <source>Burn Options</source>
        <translation>Options de gravure</translation>
    </message>
    <message>
        <source>The disc</source>
        <translation>Le disque</translation>
    </message>
    <message>
        <source>Write speed:</source>
        <translation>Vitesse d&apos;écriture&#xa0;:</translation>
    </message>
    <message>
        <source>Simulate (test write, nothing is burnt)</source>
        <translation>Simuler (écriture test, rien n&apos;est gravé)</translation>
    </message>
    <message>
        <source>Verify the disc after writing</source>
        <translation>Vérifier le disque après l&apos;écriture</translation>
    </message>
    <message>
        <source>Leave the disc open for more sessions</source>
        <translation>Laisser le disque ouvert pour d&apos;autres sessions</translation>
    </message>
    <message>
        <source>Disc name:</source>
        <translation>Nom du disque&#xa0;:</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Exemplaires&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Working</source>
        <translation>Opération en cours</translation>
    </message>
    <message>
        <source>Working on the disc. This can take a while…</source>
        <translation>Opération en cours sur le disque. Cela peut prendre un moment…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>buffer %1%</source>
        <translation>tampon %1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>CapacityController</name>
    <message>
        <source>Disc space</source>
        <translation>Espace sur le disque</translation>
    </message>
    <message>
        <source>%1 % of the %2&apos;s capacity</source>
        <translation>%1&#xa0;% de la capacité du %2</translation>
    </message>
</context>
<context>
    <name>ColorWell</name>
    <message>
        <source>Red %1, green %2, blue %3, alpha %4</source>
        <translation>Rouge %1, vert %2, bleu %3, alpha %4</translation>
    </message>
</context>
<context>
    <name>ColorsDialog</name>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>Listes</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Arrière-plan&#xa0;:</translation>
    </message>
    <message>
        <source>List background</source>
        <translation>Arrière-plan des listes</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Texte&#xa0;:</translation>
    </message>
    <message>
        <source>List text</source>
        <translation>Texte des listes</translation>
    </message>
    <message>
        <source>Alternating rows (the lists then follow the desktop&apos;s light or dark appearance)</source>
        <translation>Lignes alternées (les listes suivent alors l&apos;apparence claire ou sombre du bureau)</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Toolbars:</source>
        <translation>Barres d&apos;outils&#xa0;:</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Barres d&apos;outils</translation>
    </message>
    <message>
        <source>Bottom bar:</source>
        <translation>Barre du bas&#xa0;:</translation>
    </message>
    <message>
        <source>Bottom bar</source>
        <translation>Barre du bas</translation>
    </message>
    <message>
        <source>Space occupied:</source>
        <translation>Espace occupé&#xa0;:</translation>
    </message>
    <message>
        <source>Space occupied</source>
        <translation>Espace occupé</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurer les valeurs par défaut</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Grave des disques audio, vidéo et de données, et leurs images, sur les lecteurs de cet ordinateur.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Affiche cette aide et se termine.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s version and ends.</source>
        <translation>Affiche la version du programme et se termine.</translation>
    </message>
    <message>
        <source>Files or folders to open, as paths or file:// addresses. The first one that is here chooses where they go: an audio file the Audio list, a video file the Video list, a disc image (.iso, .img, .cue) the ISO tab, anything else the Data list.</source>
        <translation>Fichiers ou dossiers à ouvrir, sous forme de chemins ou d&apos;adresses file://. Le premier qui existe décide où ils vont&#xa0;: un fichier audio dans la liste audio, un fichier vidéo dans la liste vidéo, une image disque (.iso, .img, .cue) dans l&apos;onglet ISO, tout le reste dans la liste de données.</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>tarnovix: %1; see tarnovix --help</source>
        <translation>tarnovix&#xa0;: %1&#xa0;; voir tarnovix --help</translation>
    </message>
    <message>
        <source>Usage: tarnovix [options] [--] [files...]</source>
        <translation>Utilisation&#xa0;: tarnovix [options] [--] [fichiers...]</translation>
    </message>
</context>
<context>
    <name>CompilationTableModels</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Piste</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
</context>
<context>
    <name>ConvertingDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation>Préparation du disque</translation>
    </message>
    <message>
        <source>Converting the files for the disc…</source>
        <translation>Conversion des fichiers pour le disque…</translation>
    </message>
    <message>
        <source>Current file</source>
        <translation>Fichier en cours</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Ensemble des fichiers</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v sur %m</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Current file: %1</source>
        <translation>Fichier en cours&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 of the whole job</source>
        <comment>42% of the whole job</comment>
        <translation>%1 de l&apos;ensemble de l&apos;opération</translation>
    </message>
</context>
<context>
    <name>CueSheetCheck</name>
    <message>
        <source>The CUE sheet %1 cannot be read.</source>
        <translation>La feuille CUE %1 ne peut pas être lue.</translation>
    </message>
    <message>
        <source>The CUE sheet&apos;s file is not a BINARY file of whole sectors.</source>
        <translation>Le fichier de la feuille CUE n&apos;est pas un fichier BINARY de secteurs entiers.</translation>
    </message>
    <message>
        <source>Track %1 is %2: a disc is burnt with one data track, as its first track, and audio tracks after it.</source>
        <translation>La piste %1 est en %2&#xa0;: un disque se grave avec une seule piste de données, en première piste, suivie de pistes audio.</translation>
    </message>
    <message>
        <source>Track %1 is %2; the tracks burnt are AUDIO, MODE1/2048 and MODE1/2352.</source>
        <translation>La piste %1 est en %2&#xa0;; les pistes gravées sont AUDIO, MODE1/2048 et MODE1/2352.</translation>
    </message>
    <message>
        <source>The CUE sheet lists no track.</source>
        <translation>La feuille CUE ne contient aucune piste.</translation>
    </message>
    <message>
        <source>The file %1 that the CUE sheet names is not beside it.</source>
        <translation>Le fichier %1 que nomme la feuille CUE n&apos;est pas à côté d&apos;elle.</translation>
    </message>
    <message>
        <source>%1 holds %2 bytes, which is not a whole number of %3-byte sectors reaching the CUE sheet&apos;s last track.</source>
        <translation>%1 contient %2&#xa0;octets, ce qui ne fait pas un nombre entier de secteurs de %3&#xa0;octets jusqu&apos;à la dernière piste de la feuille CUE.</translation>
    </message>
</context>
<context>
    <name>DiscCopyJob</name>
    <message>
        <source>copy</source>
        <translation>copie</translation>
    </message>
    <message>
        <source>The disc could not be read.</source>
        <translation>Le disque n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>The copy was cancelled.</source>
        <translation>La copie a été annulée.</translation>
    </message>
    <message>
        <source>The disc was not read to the end; nothing was written.</source>
        <translation>Le disque n&apos;a pas été lu jusqu&apos;au bout&#xa0;; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The copy was not burnt.</source>
        <translation>La copie n&apos;a pas été gravée.</translation>
    </message>
</context>
<context>
    <name>DiscJob</name>
    <message>
        <source>The %1 was not finished.</source>
        <translation>L&apos;opération (%1) n&apos;a pas été menée à terme.</translation>
    </message>
    <message>
        <source>Converting %1 of %2</source>
        <translation>Conversion %1 sur %2</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>disque</translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays blank.</source>
        <translation>Si vous annulez maintenant, le %1 reste vierge.</translation>
    </message>
    <message>
        <source>Cancel now and the %1 stays as it is: nothing of this burn has been written to it yet.</source>
        <translation>Si vous annulez maintenant, le %1 reste tel quel&#xa0;: rien de cette gravure n&apos;y a encore été écrit.</translation>
    </message>
    <message>
        <source>A %1 that is cancelled while it is written cannot be used again.</source>
        <translation>Un %1 dont l&apos;écriture est annulée en cours de route ne peut plus servir.</translation>
    </message>
    <message>
        <source>The disc will be left blank or unreadable.</source>
        <translation>Le disque restera vierge ou illisible.</translation>
    </message>
    <message>
        <source>no disc</source>
        <translation>aucun disque</translation>
    </message>
    <message>
        <source>unformatted (formatted when first written)</source>
        <translation>non formaté (formaté à la première écriture)</translation>
    </message>
    <message>
        <source>The %1 was cancelled.</source>
        <translation>L&apos;opération (%1) a été annulée.</translation>
    </message>
    <message>
        <source>The write was stopped; the drive did not say what the disc holds now.</source>
        <translation>L&apos;écriture a été arrêtée&#xa0;; le lecteur n&apos;a pas indiqué ce que contient maintenant le disque.</translation>
    </message>
    <message>
        <source>The write was stopped. The disc in %1 is now: %2.</source>
        <translation>L&apos;écriture a été arrêtée. Le disque dans %1 est maintenant&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The converter wrote no file.</source>
        <translation>Le convertisseur n&apos;a écrit aucun fichier.</translation>
    </message>
    <message>
        <source>The file %1 could not be converted.</source>
        <translation>Le fichier %1 n&apos;a pas pu être converti.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Rien n&apos;a été gravé.</translation>
    </message>
    <message>
        <source>Nothing was written; the files made for it were removed.</source>
        <translation>Rien n&apos;a été écrit&#xa0;; les fichiers préparés pour la gravure ont été supprimés.</translation>
    </message>
</context>
<context>
    <name>DiscKinds</name>
    <message>
        <source>the %1</source>
        <translation>le %1</translation>
    </message>
    <message>
        <source>a Blu-ray disc</source>
        <translation>un disque Blu-ray</translation>
    </message>
    <message>
        <source>a DVD</source>
        <translation>un DVD</translation>
    </message>
    <message>
        <source>a CD</source>
        <translation>un CD</translation>
    </message>
    <message>
        <source>%1 (%2 blocks)</source>
        <translation>%1 (%2 blocs)</translation>
    </message>
    <message>
        <source>The list holds %1; %2 holds %3.</source>
        <translation>La liste contient %1&#xa0;; %2 en contient %3.</translation>
    </message>
    <message>
        <source>The list takes %1; %2 holds %3.</source>
        <translation>La liste occupe %1&#xa0;; %2 en contient %3.</translation>
    </message>
    <message>
        <source>The list plays %1; %2 holds %3.</source>
        <translation>La liste dure %1&#xa0;; %2 en contient %3.</translation>
    </message>
    <message>
        <source>%1 of %2 (usual size)</source>
        <translation>%1 sur %2 (taille habituelle)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>CD audio</translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation>Graver le CD audio</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>CD MP3</translation>
    </message>
    <message>
        <source>Burn MP3 CD</source>
        <translation>Graver le CD MP3</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>DVD MP3</translation>
    </message>
    <message>
        <source>Burn MP3 DVD</source>
        <translation>Graver le DVD MP3</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>DVD vidéo</translation>
    </message>
    <message>
        <source>Burn Video DVD</source>
        <translation>Graver le DVD vidéo</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Blu-ray vidéo</translation>
    </message>
    <message>
        <source>Burn Video Blu-ray</source>
        <translation>Graver le Blu-ray vidéo</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>CD de données</translation>
    </message>
    <message>
        <source>Burn Data CD</source>
        <translation>Graver le CD de données</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>DVD de données</translation>
    </message>
    <message>
        <source>Burn Data DVD</source>
        <translation>Graver le DVD de données</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Blu-ray de données</translation>
    </message>
    <message>
        <source>Burn Data Blu-ray</source>
        <translation>Graver le Blu-ray de données</translation>
    </message>
</context>
<context>
    <name>DiscToolsController</name>
    <message>
        <source>Full Erase</source>
        <translation>Effacement complet</translation>
    </message>
    <message>
        <source>Quick Erase</source>
        <translation>Effacement rapide</translation>
    </message>
    <message>
        <source>Disc Information</source>
        <translation>Informations sur le disque</translation>
    </message>
</context>
<context>
    <name>DriveMenuTitles</name>
    <message>
        <source>no disc</source>
        <translation>aucun disque</translation>
    </message>
    <message>
        <source>blank %1</source>
        <translation>%1 vierge</translation>
    </message>
    <message>
        <source>appendable %1</source>
        <translation>%1 ouvert</translation>
    </message>
    <message>
        <source>closed %1</source>
        <translation>%1 fermé</translation>
    </message>
    <message>
        <source>unformatted %1</source>
        <translation>%1 non formaté</translation>
    </message>
    <message>
        <source>pressed %1</source>
        <translation>%1 pressé</translation>
    </message>
    <message>
        <source>unknown medium</source>
        <translation>support inconnu</translation>
    </message>
</context>
<context>
    <name>DrivesController</name>
    <message>
        <source>The drive utility could not be started.</source>
        <translation>L&apos;utilitaire des lecteurs n&apos;a pas pu être lancé.</translation>
    </message>
    <message>
        <source>The drive was not asked about its disc.</source>
        <translation>Le lecteur n&apos;a pas été interrogé sur son disque.</translation>
    </message>
    <message>
        <source>The drive did not answer.</source>
        <translation>Le lecteur n&apos;a pas répondu.</translation>
    </message>
    <message>
        <source>The drive did not answer in %1 seconds.</source>
        <translation>Le lecteur n&apos;a pas répondu en %1 secondes.</translation>
    </message>
    <message>
        <source>The drive could not be read.</source>
        <translation>Le lecteur n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>Warning 0030.</source>
        <translation>Avertissement 0030.</translation>
    </message>
    <message>
        <source>Warning 0040.</source>
        <translation>Avertissement 0040.</translation>
    </message>
    <message>
        <source>the drive</source>
        <translation>le lecteur</translation>
    </message>
    <message>
        <source>%1 (drive %2)</source>
        <translation>%1 (lecteur %2)</translation>
    </message>
</context>
<context>
    <name>DroppedItems</name>
    <message>
        <source>audio</source>
        <translation>audio</translation>
    </message>
    <message>
        <source>video</source>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>%1 is not a file on this computer.</source>
        <translation>%1 n&apos;est pas un fichier de cet ordinateur.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is neither a file nor a folder.</source>
        <translation>%1 n&apos;est ni un fichier ni un dossier.</translation>
    </message>
    <message>
        <source>The folder %1 holds none of the %2 files the list takes.</source>
        <translation>Le dossier %1 ne contient aucun des fichiers %2 que la liste accepte.</translation>
    </message>
    <message>
        <source>%1 is not one of the %2 files the list takes (%3).</source>
        <translation>%1 ne fait pas partie des fichiers %2 que la liste accepte (%3).</translation>
    </message>
    <message>
        <source>a picture</source>
        <translation>une image</translation>
    </message>
    <message>
        <source>part of a web page</source>
        <translation>une partie de page web</translation>
    </message>
    <message>
        <source>text</source>
        <translation>du texte</translation>
    </message>
    <message>
        <source>data of another kind</source>
        <translation>des données d&apos;un autre type</translation>
    </message>
</context>
<context>
    <name>EmptyListQuestion</name>
    <message>
        <source>1 folder</source>
        <translation>1 dossier</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 dossiers</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 fichiers</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>2 folders and 1 file</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>Empty the list of %1?</source>
        <translation>Vider la liste (%1)&#xa0;?</translation>
    </message>
    <message>
        <source>Empty the lists of %1, and of %2?</source>
        <translation>Vider les deux listes (%1&#xa0;; %2)&#xa0;?</translation>
    </message>
</context>
<context>
    <name>EraseJob</name>
    <message>
        <source>erase</source>
        <translation>effacement</translation>
    </message>
    <message>
        <source>The disc was not erased.</source>
        <translation>Le disque n&apos;a pas été effacé.</translation>
    </message>
    <message>
        <source>The %1 in %2 was erased (%3) in %4.</source>
        <translation>Le %1 dans %2 a été effacé (effacement %3) en %4.</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>disque</translation>
    </message>
    <message>
        <source>full</source>
        <translation>complet</translation>
    </message>
    <message>
        <source>quick</source>
        <translation>rapide</translation>
    </message>
</context>
<context>
    <name>FolderCheckDialog</name>
    <message>
        <source>Preparing the disc</source>
        <translation>Préparation du disque</translation>
    </message>
    <message>
        <source>Looking at the folders for the disc…</source>
        <translation>Examen des dossiers pour le disque…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ImageBurnJob</name>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>The image was not burnt.</source>
        <translation>L&apos;image n&apos;a pas été gravée.</translation>
    </message>
</context>
<context>
    <name>ImageCreationJob</name>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>The image was not made.</source>
        <translation>L&apos;image n&apos;a pas été créée.</translation>
    </message>
    <message>
        <source>Image %1 made of %2: %3 in %4.</source>
        <translation>Image %1 créée à partir de %2&#xa0;: %3 en %4.</translation>
    </message>
    <message>
        <source>The making of the image was cancelled; %1 is as it was.</source>
        <translation>La création de l&apos;image a été annulée&#xa0;; %1 est resté tel quel.</translation>
    </message>
    <message>
        <source>The making of the image was cancelled; nothing was left behind.</source>
        <translation>La création de l&apos;image a été annulée&#xa0;; aucun fichier n&apos;a été laissé.</translation>
    </message>
</context>
<context>
    <name>ImagePanel</name>
    <message>
        <source>Working out the SHA-256: %p%</source>
        <translation>Calcul du SHA-256&#xa0;: %p&#xa0;%</translation>
    </message>
    <message>
        <source>Paste the SHA-256 the download gives</source>
        <translation>Collez le SHA-256 indiqué pour le téléchargement</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Image&#xa0;:</translation>
    </message>
    <message>
        <source>SHA-256:</source>
        <translation>SHA-256&#xa0;:</translation>
    </message>
    <message>
        <source>Expected:</source>
        <translation>Attendu&#xa0;:</translation>
    </message>
    <message>
        <source>None chosen</source>
        <translation>Aucune choisie</translation>
    </message>
    <message>
        <source>Burn Image, a drop onto the window or opening an .iso, .img or .cue file with Tarnovix chooses one.</source>
        <translation>Graver une image, un dépôt sur la fenêtre ou l&apos;ouverture d&apos;un fichier .iso, .img ou .cue avec Tarnovix en choisit une.</translation>
    </message>
</context>
<context>
    <name>ImagesController</name>
    <message>
        <source>Select a folder to export to ISO format.</source>
        <translation>Choisissez un dossier à exporter au format ISO.</translation>
    </message>
    <message>
        <source>Select a folder to save the Image.iso file.</source>
        <translation>Choisissez le dossier où enregistrer le fichier Image.iso.</translation>
    </message>
    <message>
        <source>Select an .iso or .img image to burn to media.</source>
        <translation>Choisissez une image .iso ou .img à graver sur un support.</translation>
    </message>
    <message>
        <source>Image %1, %2, on %3</source>
        <translation>Image %1, %2, sur %3</translation>
    </message>
    <message>
        <source>Not worked out: %1</source>
        <translation>Non calculé&#xa0;: %1</translation>
    </message>
    <message>
        <source>A CUE sheet of %1 (%2), in %3</source>
        <translation>Une feuille CUE de %1 (%2), dans %3</translation>
    </message>
    <message>
        <source>no file</source>
        <translation>aucun fichier</translation>
    </message>
    <message>
        <source>%1, in %2</source>
        <translation>%1, dans %2</translation>
    </message>
    <message>
        <source>the CUE sheet names no file</source>
        <translation>la feuille CUE ne nomme aucun fichier</translation>
    </message>
    <message>
        <source>Paste the sum the download gives to compare it with the image&apos;s.</source>
        <translation>Collez la somme indiquée pour le téléchargement pour la comparer à celle de l&apos;image.</translation>
    </message>
    <message>
        <source>That is not a SHA-256 sum: it has 64 hexadecimal digits.</source>
        <translation>Ce n&apos;est pas une somme SHA-256&#xa0;: elle compte 64&#xa0;chiffres hexadécimaux.</translation>
    </message>
    <message>
        <source>the sum given</source>
        <translation>la somme indiquée</translation>
    </message>
    <message>
        <source>the sum in %1</source>
        <translation>la somme de %1</translation>
    </message>
    <message>
        <source>The image&apos;s own sum is still being worked out.</source>
        <translation>La somme de l&apos;image est encore en cours de calcul.</translation>
    </message>
    <message>
        <source>The image&apos;s own sum could not be worked out.</source>
        <translation>La somme de l&apos;image n&apos;a pas pu être calculée.</translation>
    </message>
    <message>
        <source>The image matches %1.</source>
        <translation>L&apos;image correspond à %1.</translation>
    </message>
    <message>
        <source>The image does NOT match %1: it may be damaged or another download.</source>
        <translation>L&apos;image NE correspond PAS à %1&#xa0;: elle est peut-être endommagée ou issue d&apos;un autre téléchargement.</translation>
    </message>
    <message>
        <source>Burn it from the image tab once the other items are on their list.</source>
        <translation>Gravez-la depuis l&apos;onglet ISO une fois les autres éléments dans leur liste.</translation>
    </message>
    <message>
        <source>Only one image is taken at a time; these were not: %1.</source>
        <translation>Une seule image est prise à la fois&#xa0;; celles-ci ne l&apos;ont pas été&#xa0;: %1.</translation>
    </message>
    <message>
        <source>“%1” is on the image tab.</source>
        <translation>«&#xa0;%1&#xa0;» est dans l&apos;onglet ISO.</translation>
    </message>
    <message>
        <source>The image is on the image tab; Cancel leaves it there to burn later.</source>
        <translation>L&apos;image est dans l&apos;onglet ISO&#xa0;; Annuler l&apos;y laisse pour la graver plus tard.</translation>
    </message>
    <message>
        <source>Only one image is burnt at a time; these were not taken: %1.</source>
        <translation>Une seule image est gravée à la fois&#xa0;; celles-ci n&apos;ont pas été prises&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Burn “%1” to the disc in %2?</source>
        <translation>Graver «&#xa0;%1&#xa0;» sur le disque de %2&#xa0;?</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be burnt.</source>
        <translation>La feuille CUE ne peut pas être gravée.</translation>
    </message>
    <message>
        <source>A CUE sheet&apos;s image is burnt to a blank CD-R or CD-RW; the drive holds %1.</source>
        <translation>L&apos;image d&apos;une feuille CUE se grave sur un CD-R ou CD-RW vierge&#xa0;; le lecteur contient %1.</translation>
    </message>
    <message>
        <source>no disc</source>
        <translation>aucun disque</translation>
    </message>
    <message>
        <source>The image takes %1 sectors; the %2 has room for %3.</source>
        <translation>L&apos;image occupe %1&#xa0;secteurs&#xa0;; le %2 a de la place pour %3.</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be burnt to this disc.</source>
        <translation>La feuille CUE ne peut pas être gravée sur ce disque.</translation>
    </message>
    <message>
        <source>The image does not match the sum given for it.</source>
        <translation>L&apos;image ne correspond pas à la somme indiquée pour elle.</translation>
    </message>
    <message>
        <source>“%1” may be damaged or another download than the one meant. Burn it anyway?</source>
        <translation>«&#xa0;%1&#xa0;» est peut-être endommagée ou issue d&apos;un autre téléchargement que celui voulu. La graver quand même&#xa0;?</translation>
    </message>
</context>
<context>
    <name>JobEndDialog</name>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>The operation is complete.</source>
        <translation>L&apos;opération est terminée.</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjecter</translation>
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
        <translation>L&apos;opération est terminée.</translation>
    </message>
    <message>
        <source>The job was stopped.</source>
        <translation>L&apos;opération a été arrêtée.</translation>
    </message>
    <message>
        <source>The job failed.</source>
        <translation>L&apos;opération a échoué.</translation>
    </message>
</context>
<context>
    <name>JobPresenter</name>
    <message>
        <source>The tray did not open.</source>
        <translation>Le tiroir ne s&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>The drive utility gave no answer.</source>
        <translation>L&apos;utilitaire des lecteurs n&apos;a donné aucune réponse.</translation>
    </message>
    <message>
        <source>Insert a blank disc for copy %1 of %2 and click OK, or click Cancel to stop.</source>
        <translation>Insérez un disque vierge pour l&apos;exemplaire %1 sur %2 et cliquez sur OK, ou cliquez sur Annuler pour arrêter.</translation>
    </message>
    <message>
        <source>Insert a writable media and click OK or click Cancel to stop the media duplication.</source>
        <translation>Insérez un support inscriptible et cliquez sur OK, ou cliquez sur Annuler pour arrêter la copie du support.</translation>
    </message>
    <message>
        <source>Stop writing the disc?</source>
        <translation>Arrêter la gravure du disque&#xa0;?</translation>
    </message>
    <message>
        <source>A disc is being erased. Stop erasing and quit?</source>
        <translation>Un disque est en cours d&apos;effacement. Arrêter l&apos;effacement et quitter&#xa0;?</translation>
    </message>
    <message>
        <source>A disc is being written. Stop writing and quit?</source>
        <translation>Un disque est en cours de gravure. Arrêter la gravure et quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Keep Erasing lets the erase finish; Tarnovix can be quit once it has ended.</source>
        <translation>«&#xa0;Continuer l&apos;effacement&#xa0;» laisse l&apos;effacement se terminer&#xa0;; vous pourrez quitter Tarnovix une fois qu&apos;il sera fini.</translation>
    </message>
    <message>
        <source>Keep Writing lets the burn finish; Tarnovix can be quit once it has ended.</source>
        <translation>«&#xa0;Continuer la gravure&#xa0;» laisse la gravure se terminer&#xa0;; vous pourrez quitter Tarnovix une fois qu&apos;elle sera finie.</translation>
    </message>
</context>
<context>
    <name>LeftOutFiles</name>
    <message>
        <source>and %1 more</source>
        <translation>et %1 autres</translation>
    </message>
    <message>
        <source>The converter ffmpeg was not found.</source>
        <translation>Le convertisseur ffmpeg est introuvable.</translation>
    </message>
    <message>
        <source>The file %1 was not added.</source>
        <translation>Le fichier %1 n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>%1 files were not added.</source>
        <translation>%1 fichiers n&apos;ont pas été ajoutés.</translation>
    </message>
    <message>
        <source>Tarnovix needs ffmpeg to read how long audio and video files play; it looks for it at %1. Install ffmpeg and start Tarnovix again.</source>
        <translation>Tarnovix a besoin de ffmpeg pour connaître la durée des fichiers audio et vidéo&#xa0;; il le cherche dans %1. Installez ffmpeg et relancez Tarnovix.</translation>
    </message>
    <message>
        <source>Not added:</source>
        <translation>Non ajoutés&#xa0;:</translation>
    </message>
    <message>
        <source>It has no picture, so it cannot go on a video disc.</source>
        <translation>Il ne contient pas d&apos;image vidéo&#xa0;; il ne peut donc pas aller sur un disque vidéo.</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long it plays, so it cannot be measured for the disc.</source>
        <translation>ffmpeg ne parvient pas à déterminer sa durée&#xa0;; sa place sur le disque ne peut donc pas être calculée.</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long this file plays, so it cannot be measured for the disc:</source>
        <translation>ffmpeg ne parvient pas à déterminer la durée de ce fichier&#xa0;; sa place sur le disque ne peut donc pas être calculée&#xa0;:</translation>
    </message>
    <message>
        <source>ffmpeg cannot tell how long these files play, so they cannot be measured for the disc:</source>
        <translation>ffmpeg ne parvient pas à déterminer la durée de ces fichiers&#xa0;; leur place sur le disque ne peut donc pas être calculée&#xa0;:</translation>
    </message>
    <message>
        <source>This file has no picture, so it cannot go on a video disc:</source>
        <translation>Ce fichier ne contient pas d&apos;image vidéo&#xa0;; il ne peut donc pas aller sur un disque vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>These files have no picture, so they cannot go on a video disc:</source>
        <translation>Ces fichiers ne contiennent pas d&apos;image vidéo&#xa0;; ils ne peuvent donc pas aller sur un disque vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>The other file was added.</source>
        <translation>L&apos;autre fichier a été ajouté.</translation>
    </message>
    <message>
        <source>The other files were added.</source>
        <translation>Les autres fichiers ont été ajoutés.</translation>
    </message>
</context>
<context>
    <name>ListsController</name>
    <message>
        <source>There is no file selected.</source>
        <translation>Aucun fichier n&apos;est sélectionné.</translation>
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
        <translation>Ajouter fichiers</translation>
    </message>
    <message>
        <source>Add audio files to the list</source>
        <translation>Ajouter des fichiers audio à la liste</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ajouter dossier</translation>
    </message>
    <message>
        <source>Add the audio files of a folder</source>
        <translation>Ajouter les fichiers audio d&apos;un dossier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the selected files from the list</source>
        <translation>Retirer de la liste les fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Retirer tous les fichiers de la liste</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Listen to the selected file</source>
        <translation>Écouter le fichier sélectionné</translation>
    </message>
    <message>
        <source>New Disc</source>
        <translation>Nouveau disque</translation>
    </message>
    <message>
        <source>Start a new, empty disc</source>
        <translation>Commencer un nouveau disque vide</translation>
    </message>
    <message>
        <source>Copy Disc</source>
        <translation>Copier disque</translation>
    </message>
    <message>
        <source>Copy a disc with this drive</source>
        <translation>Copier un disque avec ce lecteur</translation>
    </message>
    <message>
        <source>Disc:</source>
        <translation>Disque&#xa0;:</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>CD audio</translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation>Pistes pour tout lecteur de CD, jusqu&apos;à 80 minutes</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>CD MP3</translation>
    </message>
    <message>
        <source>MP3 files on a CD</source>
        <translation>Fichiers MP3 sur un CD</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>DVD MP3</translation>
    </message>
    <message>
        <source>MP3 files on a DVD</source>
        <translation>Fichiers MP3 sur un DVD</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Add video files to the list</source>
        <translation>Ajouter des fichiers vidéo à la liste</translation>
    </message>
    <message>
        <source>Add the video files of a folder</source>
        <translation>Ajouter les fichiers vidéo d&apos;un dossier</translation>
    </message>
    <message>
        <source>Watch the selected file</source>
        <translation>Regarder le fichier sélectionné</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Video standard and sound format</source>
        <translation>Norme vidéo et format du son</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>DVD vidéo</translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD</source>
        <translation>Vidéo MPEG-2 sur un DVD</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Blu-ray vidéo</translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation>Vidéo MPEG-2 sur un disque Blu-ray</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Add single files to the disc&apos;s root</source>
        <translation>Ajouter des fichiers isolés à la racine du disque</translation>
    </message>
    <message>
        <source>Add a folder to the disc</source>
        <translation>Ajouter un dossier au disque</translation>
    </message>
    <message>
        <source>Remove the selected folders from the list</source>
        <translation>Retirer de la liste les dossiers sélectionnés</translation>
    </message>
    <message>
        <source>Remove every folder from the list</source>
        <translation>Retirer tous les dossiers de la liste</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>CD de données</translation>
    </message>
    <message>
        <source>Files and folders on a CD</source>
        <translation>Fichiers et dossiers sur un CD</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>DVD de données</translation>
    </message>
    <message>
        <source>Files and folders on a DVD</source>
        <translation>Fichiers et dossiers sur un DVD</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Blu-ray de données</translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc</source>
        <translation>Fichiers et dossiers sur un disque Blu-ray</translation>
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
        <translation>Créer une image</translation>
    </message>
    <message>
        <source>Make an ISO image of a folder</source>
        <translation>Créer une image ISO d&apos;un dossier</translation>
    </message>
    <message>
        <source>Burn Image</source>
        <translation>Graver une image</translation>
    </message>
    <message>
        <source>Burn an ISO image to a disc</source>
        <translation>Graver une image ISO sur un disque</translation>
    </message>
    <message>
        <source>Create Image makes an ISO image of any folder, with Joliet and Rock Ridge names.
Burn Image writes an .iso or .img image to the disc in the drive.</source>
        <translation type="vanished">«&#xa0;Créer une image&#xa0;» fait une image ISO de n&apos;importe quel dossier, avec des noms Joliet et Rock Ridge.
«&#xa0;Graver une image&#xa0;» écrit une image .iso ou .img sur le disque du lecteur.</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Erase a rewritable disc</source>
        <translation>Effacer un disque réinscriptible</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Éjecter</translation>
    </message>
    <message>
        <source>Open the drive&apos;s tray</source>
        <translation>Ouvrir le tiroir du lecteur</translation>
    </message>
    <message>
        <source>Close Tray</source>
        <translation>Fermer tiroir</translation>
    </message>
    <message>
        <source>Close the drive&apos;s tray</source>
        <translation>Fermer le tiroir du lecteur</translation>
    </message>
    <message>
        <source>Disc Info</source>
        <translation>Infos disque</translation>
    </message>
    <message>
        <source>Show what the drive reports about the disc</source>
        <translation>Afficher ce que le lecteur indique sur le disque</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Choose the window&apos;s colours</source>
        <translation>Choisir les couleurs de la fenêtre</translation>
    </message>
    <message>
        <source>The tools work on the drive chosen in the Drive menu.</source>
        <translation>Les outils agissent sur le lecteur choisi dans le menu Lecteur.</translation>
    </message>
    <message>
        <source>Disc space</source>
        <translation>Espace sur le disque</translation>
    </message>
    <message>
        <source>Burn Audio CD</source>
        <translation>Graver le CD audio</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>&amp;Drive</source>
        <translation>&amp;Lecteur</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;New Disc…</source>
        <translation>&amp;Nouveau disque…</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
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
        <translation>&amp;Vidéo</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Données</translation>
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
        <translation>&amp;Outils</translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation>Ctrl+5</translation>
    </message>
    <message>
        <source>No drive found</source>
        <translation>Aucun lecteur trouvé</translation>
    </message>
    <message>
        <source>Drive 2</source>
        <translation>Lecteur 2</translation>
    </message>
    <message>
        <source>Drive 3</source>
        <translation>Lecteur 3</translation>
    </message>
    <message>
        <source>Drive 4</source>
        <translation>Lecteur 4</translation>
    </message>
    <message>
        <source>Drive 5</source>
        <translation>Lecteur 5</translation>
    </message>
    <message>
        <source>Drive 6</source>
        <translation>Lecteur 6</translation>
    </message>
    <message>
        <source>Debug Mode</source>
        <translation>Mode débogage</translation>
    </message>
    <message>
        <source>About Tarnovix</source>
        <translation>À propos de Tarnovix</translation>
    </message>
    <message>
        <source>Tarnovix Home Page</source>
        <translation type="vanished">Site web de Tarnovix</translation>
    </message>
    <message>
        <source>Quillanbrook Home Page</source>
        <translation>Site web de Quillanbrook</translation>
    </message>
    <message>
        <source>Submit a Support Ticket</source>
        <translation>Envoyer une demande d&apos;assistance</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Album:</source>
        <translation>Album&#xa0;:</translation>
    </message>
    <message>
        <source>The album title the Audio CD carries as CD-TEXT</source>
        <translation>Le titre de l&apos;album que le CD audio porte en CD-TEXT</translation>
    </message>
    <message>
        <source>No album title</source>
        <translation>Aucun titre d&apos;album</translation>
    </message>
    <message>
        <source>Performer:</source>
        <translation>Interprète&#xa0;:</translation>
    </message>
    <message>
        <source>The album performer the Audio CD carries as CD-TEXT</source>
        <translation>L&apos;interprète de l&apos;album que le CD audio porte en CD-TEXT</translation>
    </message>
    <message>
        <source>No performer</source>
        <translation>Aucun interprète</translation>
    </message>
    <message>
        <source>Create Image makes an ISO image of any folder, with Joliet and Rock Ridge names.
Burn Image writes an .iso or .img image, or a .cue sheet with its .bin, to the disc in the drive.</source>
        <translation>Créer une image fait une image ISO de n&apos;importe quel dossier, avec des noms Joliet et Rock Ridge.
Graver une image écrit une image .iso ou .img, ou une feuille .cue avec son .bin, sur le disque du lecteur.</translation>
    </message>
    <message>
        <source>Tarnovix Help</source>
        <translation>Aide de Tarnovix</translation>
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
        <translation>Aide de Tarnovix</translation>
    </message>
</context>
<context>
    <name>MediumStatus</name>
    <message>
        <source>no disc</source>
        <translation>aucun disque</translation>
    </message>
    <message>
        <source>an unknown medium</source>
        <translation>un support inconnu</translation>
    </message>
    <message>
        <source>a blank %1</source>
        <translation>un %1 vierge</translation>
    </message>
    <message>
        <source>a pressed %1</source>
        <translation>un %1 pressé</translation>
    </message>
    <message>
        <source>an unformatted %1</source>
        <translation>un %1 non formaté</translation>
    </message>
    <message>
        <source>a closed %1</source>
        <translation>un %1 fermé</translation>
    </message>
    <message>
        <source>a %1 with data</source>
        <translation>un %1 contenant des données</translation>
    </message>
    <message>
        <source>a %1</source>
        <translation>un %1</translation>
    </message>
    <message>
        <source>Drive %1 holds %2.</source>
        <translation>Le lecteur %1 contient %2.</translation>
    </message>
    <message>
        <source>disc</source>
        <translation>disque</translation>
    </message>
    <message>
        <source>1 session</source>
        <translation>1 session</translation>
    </message>
    <message>
        <source>%1 sessions</source>
        <translation>%1 sessions</translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3 will be lost.</source>
        <translation>Effacer le %1 du lecteur %2&#xa0;? Son contenu (%3) sera perdu.</translation>
    </message>
    <message>
        <source>A full erase blanks the whole CD-RW, which takes about as long as writing it.</source>
        <translation>Un effacement complet vide tout le CD-RW, ce qui prend à peu près autant de temps que de le graver.</translation>
    </message>
    <message>
        <source>A quick erase blanks the CD-RW&apos;s table of contents; it can then be written again as a whole.</source>
        <translation>Un effacement rapide vide la table des matières du CD-RW&#xa0;; il peut ensuite être regravé d&apos;un seul tenant.</translation>
    </message>
    <message>
        <source>A full erase blanks the whole DVD-RW, which then takes several sessions. A DVD-RW formatted for writing in place is written over with zeros and stays formatted.</source>
        <translation>Un effacement complet vide tout le DVD-RW, qui accepte alors plusieurs sessions. Un DVD-RW formaté pour l&apos;écriture sur place est recouvert de zéros et reste formaté.</translation>
    </message>
    <message>
        <source>A quick erase leaves a DVD-RW taking one session, written at once; erase it fully to add sessions later. A DVD-RW formatted for writing in place stays formatted.</source>
        <translation>Un effacement rapide laisse un DVD-RW n&apos;acceptant qu&apos;une session, écrite d&apos;un seul coup&#xa0;; effacez-le complètement pour pouvoir ajouter des sessions plus tard. Un DVD-RW formaté pour l&apos;écriture sur place reste formaté.</translation>
    </message>
    <message>
        <source>A full erase writes zeros over the whole %1; it stays formatted.</source>
        <translation>Un effacement complet écrit des zéros sur tout le %1&#xa0;; il reste formaté.</translation>
    </message>
    <message>
        <source>A quick erase writes zeros over the start of the %1, where its file system begins; it stays formatted.</source>
        <translation>Un effacement rapide écrit des zéros au début du %1, là où commence son système de fichiers&#xa0;; il reste formaté.</translation>
    </message>
    <message>
        <source>An erased disc cannot be read back.</source>
        <translation>Le contenu d&apos;un disque effacé ne peut plus être relu.</translation>
    </message>
    <message>
        <source>Erase the %1 in drive %2? Its %3, %4, will be lost.</source>
        <translation>Effacer le %1 du lecteur %2&#xa0;? Son contenu (%3, %4) sera perdu.</translation>
    </message>
</context>
<context>
    <name>NewDiscDialog</name>
    <message>
        <source>New Disc</source>
        <translation>Nouveau disque</translation>
    </message>
    <message>
        <source>Choose the kind of disc to make. The lists are emptied.</source>
        <translation>Choisissez le type de disque à créer. Les listes seront vidées.</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio CD</source>
        <translation>CD audio</translation>
    </message>
    <message>
        <source>Tracks for any CD player, up to 80 minutes</source>
        <translation>Pistes pour tout lecteur de CD, jusqu&apos;à 80 minutes</translation>
    </message>
    <message>
        <source>MP3 CD</source>
        <translation>CD MP3</translation>
    </message>
    <message>
        <source>MP3 files on a CD, about 9 hours</source>
        <translation>Fichiers MP3 sur un CD, environ 9 heures</translation>
    </message>
    <message>
        <source>MP3 DVD</source>
        <translation>DVD MP3</translation>
    </message>
    <message>
        <source>MP3 files on a DVD, about 38 hours</source>
        <translation>Fichiers MP3 sur un DVD, environ 38 heures</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Video DVD</source>
        <translation>DVD vidéo</translation>
    </message>
    <message>
        <source>MPEG-2 video on a DVD, up to 150 minutes</source>
        <translation>Vidéo MPEG-2 sur un DVD, jusqu&apos;à 150 minutes</translation>
    </message>
    <message>
        <source>Video Blu-ray</source>
        <translation>Blu-ray vidéo</translation>
    </message>
    <message>
        <source>MPEG-2 video on a Blu-ray disc</source>
        <translation>Vidéo MPEG-2 sur un disque Blu-ray</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Data CD</source>
        <translation>CD de données</translation>
    </message>
    <message>
        <source>Files and folders on a CD, 700 MB</source>
        <translation>Fichiers et dossiers sur un CD, 700 Mo</translation>
    </message>
    <message>
        <source>Data DVD</source>
        <translation>DVD de données</translation>
    </message>
    <message>
        <source>Files and folders on a DVD, 4.7 GB</source>
        <translation>Fichiers et dossiers sur un DVD, 4,7 Go</translation>
    </message>
    <message>
        <source>Data Blu-ray</source>
        <translation>Blu-ray de données</translation>
    </message>
    <message>
        <source>Files and folders on a Blu-ray disc, 25 GB</source>
        <translation>Fichiers et dossiers sur un disque Blu-ray, 25 Go</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Fichiers pris en charge (%1)</translation>
    </message>
</context>
<context>
    <name>PreviewPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>This file cannot be played.</source>
        <translation>Ce fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>No video</source>
        <translation>Pas de vidéo</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>Retour rapide</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>Avance rapide</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Video could not be played.</source>
        <translation>La vidéo n&apos;a pas pu être lue.</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Adding files</source>
        <translation>Ajout de fichiers</translation>
    </message>
    <message>
        <source>Reading the files…</source>
        <translation>Lecture des fichiers…</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v sur %m</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ProgressLines</name>
    <message>
        <source>Preparing the drive</source>
        <translation>Préparation du lecteur</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Écriture</translation>
    </message>
    <message>
        <source>Closing the disc</source>
        <translation>Fermeture du disque</translation>
    </message>
    <message>
        <source>Erasing</source>
        <translation>Effacement</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Formatage</translation>
    </message>
    <message>
        <source>Reading the disc</source>
        <translation>Lecture du disque</translation>
    </message>
    <message>
        <source>Verifying</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Building the image</source>
        <translation>Création de l&apos;image</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>%1 of %2</source>
        <comment>1.20 GB of 3.27 GB</comment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>encore %1</translation>
    </message>
</context>
<context>
    <name>Refusals</name>
    <message>
        <source>No disc</source>
        <translation>Aucun disque</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a writable media on the drive and try again.</source>
        <translation>Il n&apos;y a pas de disque dans le lecteur. Insérez un support inscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive to copy and try again.</source>
        <translation>Il n&apos;y a pas de disque dans le lecteur. Insérez dans le lecteur le support à copier et réessayez.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a rewritable media on the drive and try again.</source>
        <translation>Il n&apos;y a pas de disque dans le lecteur. Insérez un support réinscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>There is no disc on the drive. Insert a media on the drive and try again.</source>
        <translation>Il n&apos;y a pas de disque dans le lecteur. Insérez un support dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>Media not writable</source>
        <translation>Support non inscriptible</translation>
    </message>
    <message>
        <source>The media on the drive is not writable. Insert a writable media on the drive and try again.</source>
        <translation>Le support du lecteur n&apos;est pas inscriptible. Insérez un support inscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>Media not rewritable</source>
        <translation>Support non réinscriptible</translation>
    </message>
    <message>
        <source>The media on the drive is not rewritable. Insert a rewritable media on the drive and try again.</source>
        <translation>Le support du lecteur n&apos;est pas réinscriptible. Insérez un support réinscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>No audio files on the list</source>
        <translation>Aucun fichier audio dans la liste</translation>
    </message>
    <message>
        <source>There are no audio files on the list. Add audio files to the list and try again.</source>
        <translation>La liste ne contient aucun fichier audio. Ajoutez des fichiers audio à la liste et réessayez.</translation>
    </message>
    <message>
        <source>No video files on the list</source>
        <translation>Aucun fichier vidéo dans la liste</translation>
    </message>
    <message>
        <source>There are no video files on the list. Add video files to the list and try again.</source>
        <translation>La liste ne contient aucun fichier vidéo. Ajoutez des fichiers vidéo à la liste et réessayez.</translation>
    </message>
    <message>
        <source>No folders on the list</source>
        <translation>Aucun dossier dans la liste</translation>
    </message>
    <message>
        <source>There are no folders on the list. Add folders to the list and try again.</source>
        <translation>La liste ne contient aucun dossier. Ajoutez des dossiers à la liste et réessayez.</translation>
    </message>
    <message>
        <source>Media not CD</source>
        <translation>Le support n&apos;est pas un CD</translation>
    </message>
    <message>
        <source>The media on the drive is not a CD. Insert a writable CD on the drive and try again.</source>
        <translation>Le support du lecteur n&apos;est pas un CD. Insérez un CD inscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>Media not DVD</source>
        <translation>Le support n&apos;est pas un DVD</translation>
    </message>
    <message>
        <source>The media on the drive is not a DVD. Insert a writable DVD on the drive and try again.</source>
        <translation>Le support du lecteur n&apos;est pas un DVD. Insérez un DVD inscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>Media not Blu-ray</source>
        <translation>Le support n&apos;est pas un Blu-ray</translation>
    </message>
    <message>
        <source>The media on the drive is not a Blu-ray. Insert a writable Blu-ray on the drive and try again.</source>
        <translation>Le support du lecteur n&apos;est pas un Blu-ray. Insérez un Blu-ray inscriptible dans le lecteur et réessayez.</translation>
    </message>
    <message>
        <source>Warning 0060.</source>
        <translation>Avertissement 0060.</translation>
    </message>
    <message>
        <source>Warning 0050.</source>
        <translation>Avertissement 0050.</translation>
    </message>
    <message>
        <source>Warning 0010.</source>
        <translation>Avertissement 0010.</translation>
    </message>
    <message>
        <source>Warning 0000.</source>
        <translation>Avertissement 0000.</translation>
    </message>
    <message>
        <source>Warning 0090.</source>
        <translation>Avertissement 0090.</translation>
    </message>
    <message>
        <source>Warning 0070.</source>
        <translation>Avertissement 0070.</translation>
    </message>
    <message>
        <source>Warning 0020.</source>
        <translation>Avertissement 0020.</translation>
    </message>
</context>
<context>
    <name>ShownSize</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 octet</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
</context>
<context>
    <name>TabsController</name>
    <message>
        <source>A compilation tab starts with an empty list.</source>
        <translation>Un onglet de compilation commence avec une liste vide.</translation>
    </message>
</context>
<context>
    <name>ToolRunner</name>
    <message>
        <source>The program could not be started.</source>
        <translation>Le programme n&apos;a pas pu être lancé.</translation>
    </message>
    <message>
        <source>The program could not be started: %1</source>
        <translation>Le programme n&apos;a pas pu être lancé&#xa0;: %1</translation>
    </message>
    <message>
        <source>The program was stopped before it finished.</source>
        <translation>Le programme a été arrêté avant la fin.</translation>
    </message>
    <message>
        <source>The program ended with exit status %1.</source>
        <translation>Le programme s&apos;est terminé avec le code de sortie %1.</translation>
    </message>
</context>
<context>
    <name>VideoDiscJob</name>
    <message>
        <source>The %1 could not be authored.</source>
        <translation>La structure du %1 n&apos;a pas pu être créée.</translation>
    </message>
    <message>
        <source>The image of the %1 could not be made.</source>
        <translation>L&apos;image du %1 n&apos;a pas pu être créée.</translation>
    </message>
    <message>
        <source>Nothing was burnt.</source>
        <translation>Rien n&apos;a été gravé.</translation>
    </message>
</context>
<context>
    <name>VideoSettingsDialog</name>
    <message>
        <source>Video Settings</source>
        <translation>Réglages vidéo</translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation>Norme vidéo</translation>
    </message>
    <message>
        <source>NTSC (720 × 480, 29.97 frames a second)</source>
        <translation>NTSC (720 × 480, 29,97 images par seconde)</translation>
    </message>
    <message>
        <source>PAL (720 × 576, 25 frames a second)</source>
        <translation>PAL (720 × 576, 25 images par seconde)</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Dolby Digital (AC-3)</source>
        <translation>Dolby Digital (AC-3)</translation>
    </message>
    <message>
        <source>MPEG audio (MP2)</source>
        <translation>Audio MPEG (MP2)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Impossible de créer %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Could not make %1: %2 (%3)</source>
        <translation>Impossible de créer %1&#xa0;: %2 (%3)</translation>
    </message>
</context>
</TS>
