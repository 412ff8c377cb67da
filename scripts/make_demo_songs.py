#!/usr/bin/env python3
"""Writes the demo catalogue examples/songs/ from the texts below.

The songs are public-domain hymns (first stanzas) and a few written for this project. Each
file gets the encoding and line breaks listed with it, so the catalogue shows every form a
song file can take: UTF-8 with and without byte-order mark, UTF-16 LE and BE, Windows-1252.
Run it from anywhere; it replaces examples/songs/.
"""
import base64
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent / "examples" / "songs"


def comment(text, utf8):
    raw = b"\xef\xbb\xbf" + text.encode("utf-8") if utf8 else text.encode("cp1252")
    return base64.b64encode(raw).decode("ascii")


def slides(*stanzas):
    lines = []
    for stanza in stanzas:
        lines.append("---")
        lines.extend(stanza.strip("\n").split("\n"))
    return lines


def two(first, second):
    """Interleaves two languages line by line, as two-language songs are laid out."""
    a, b = first.strip("\n").split("\n"), second.strip("\n").split("\n")
    out = []
    for x, y in zip(a, b):
        out += [x, y]
    return "\n".join(out)


SONGS = []


def song(path, encoding, header, body, newline="\r\n"):
    SONGS.append((path, encoding, header, body, newline))


PD = {"#(c)": "Public Domain", "#NatCopyright": "gemeinfrei"}

# ---------------------------------------------------------------- German hymns
song("Deutsch/Lob und Dank/Großer Gott, wir loben dich.sng", "utf-8-sig", {
    "#LangCount": "2", "#Title": "Großer Gott, wir loben dich", "#TitleLang2": "Holy God, We Praise Thy Name",
    "#Author": "Ignaz Franz 1771", "#Melody": "Wien 1776", "#Translation": "Clarence A. Walworth 1858",
    **PD, "#Songbook": "EG 331", "#ChurchSongID": "G-001", "#Key": "F", "#QuickFind": "GROSSGOTT",
    "#SongQA": "TCLIP", "#Comments": comment("Gemeindeliebling ♪ – bitte nicht zu schnell", True),
    "#Editor": "Korvane 4.06"},
    slides(two("""Großer Gott, wir loben dich;
Herr, wir preisen deine Stärke.
Vor dir neigt die Erde sich
und bewundert deine Werke.
Wie du warst vor aller Zeit,
so bleibst du in Ewigkeit.""", """Holy God, we praise thy name;
Lord of all, we bow before thee!
All on earth thy scepter claim,
all in heaven above adore thee;
infinite thy vast domain,
everlasting is thy reign."""), """Alles, was dich preisen kann,
Cherubim und Seraphinen,
stimmen dir ein Loblied an;
alle Engel, die dir dienen,
rufen dir stets ohne Ruh:
Heilig, heilig, heilig! zu."""))

song("Deutsch/Lob und Dank/Lobe den Herren.sng", "cp1252", {
    "#LangCount": "2", "#Title": "Lobe den Herren", "#TitleLang2": "Praise to the Lord, the Almighty",
    "#Author": "Joachim Neander 1680", "#Melody": "Stralsund 1665", "#Translation": "Catherine Winkworth 1863",
    **PD, "#Songbook": "EG 317", "#Bible": "Psalm 103", "#Key": "G", "#SongQA": "Tc"},
    slides(two("""Lobe den Herren, den mächtigen König der Ehren,
meine geliebete Seele, das ist mein Begehren.
Kommet zuhauf,
Psalter und Harfe, wacht auf,
lasset den Lobgesang hören!""", """Praise to the Lord, the Almighty, the King of creation!
O my soul, praise him, for he is thy health and salvation!
All ye who hear,
now to his temple draw near;
join me in glad adoration!""")))

song("Deutsch/Lob und Dank/Nun danket alle Gott.sng", "utf-16-le", {
    "#LangCount": "2", "#Title": "Nun danket alle Gott", "#TitleLang2": "Now Thank We All Our God",
    "#Author": "Martin Rinkart 1636", "#Melody": "Johann Crüger 1647", "#Translation": "Catherine Winkworth 1858",
    **PD, "#Songbook": "EG 321", "#Key": "F", "#SongQA": "tl"},
    slides(two("""Nun danket alle Gott
mit Herzen, Mund und Händen,
der große Dinge tut
an uns und allen Enden,
der uns von Mutterleib
und Kindesbeinen an
unzählig viel zugut
bis hierher hat getan.""", """Now thank we all our God
with heart and hands and voices,
who wondrous things has done,
in whom this world rejoices;
who from our mothers' arms
has blessed us on our way
with countless gifts of love,
and still is ours today.""")))

song("Deutsch/Lob und Dank/Geh aus, mein Herz, und suche Freud.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Geh aus, mein Herz, und suche Freud", "#Author": "Paul Gerhardt 1653",
    "#Melody": "August Harder 1813", **PD, "#Songbook": "EG 503", "#Key": "D", "#SongQA": "T"},
    slides("""Geh aus, mein Herz, und suche Freud
in dieser lieben Sommerzeit
an deines Gottes Gaben;
schau an der schönen Gärten Zier
und siehe, wie sie mir und dir
sich ausgeschmücket haben,
sich ausgeschmücket haben."""), newline="\n")

song("Deutsch/Advent und Weihnachten/Macht hoch die Tür.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Macht hoch die Tür", "#Author": "Georg Weissel 1642",
    "#Melody": "Halle 1704", **PD, "#Songbook": "EG 1", "#Bible": "Psalm 24,7", "#Key": "D",
    "#Comments": comment("Erster Advent: alle Strophen", False)},
    slides("""Macht hoch die Tür, die Tor macht weit;
es kommt der Herr der Herrlichkeit,
ein König aller Königreich,
ein Heiland aller Welt zugleich,
der Heil und Leben mit sich bringt;
derhalben jauchzt, mit Freuden singt:
Gelobet sei mein Gott,
mein Schöpfer reich von Rat."""))

song("Deutsch/Advent und Weihnachten/Vom Himmel hoch, da komm ich her.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Vom Himmel hoch, da komm ich her", "#Author": "Martin Luther 1535",
    "#Melody": "Martin Luther 1539", **PD, "#Songbook": "EG 24", "#Bible": "Lukas 2,10-12", "#Key": "C"},
    slides("""Vom Himmel hoch, da komm ich her,
ich bring euch gute neue Mär;
der guten Mär bring ich so viel,
davon ich singn und sagen will."""))

song("Deutsch/Advent und Weihnachten/Lobt Gott, ihr Christen alle gleich.sng", "utf-16-be", {
    "#LangCount": "1", "#Title": "Lobt Gott, ihr Christen alle gleich", "#Author": "Nikolaus Herman 1560",
    "#Melody": "Nikolaus Herman 1554", **PD, "#Songbook": "EG 27", "#Key": "G", "#SongQA": "c"},
    slides("""Lobt Gott, ihr Christen alle gleich,
in seinem höchsten Thron,
der heut schließt auf sein Himmelreich
und schenkt uns seinen Sohn,
und schenkt uns seinen Sohn."""))

song("Deutsch/Advent und Weihnachten/Tochter Zion, freue dich.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Tochter Zion, freue dich", "#Author": "Friedrich Heinrich Ranke 1826",
    "#Melody": "Georg Friedrich Händel 1747", **PD, "#Songbook": "EG 13", "#Bible": "Sacharja 9,9",
    "#Key": "Es", "#QuickFind": "ZION"},
    slides("""Tochter Zion, freue dich,
jauchze laut, Jerusalem!
Sieh, dein König kommt zu dir,
ja, er kommt, der Friedefürst.
Tochter Zion, freue dich,
jauchze laut, Jerusalem!"""))

song("Deutsch/Advent und Weihnachten/Wie schön leuchtet der Morgenstern.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Wie schön leuchtet der Morgenstern", "#Author": "Philipp Nicolai 1599",
    "#Melody": "Philipp Nicolai 1599", **PD, "#Songbook": "EG 70", "#Key": "F"},
    slides("""Wie schön leuchtet der Morgenstern
voll Gnad und Wahrheit von dem Herrn,
die süße Wurzel Jesse.
Du Sohn Davids aus Jakobs Stamm,
mein König und mein Bräutigam,
hast mir mein Herz besessen,
lieblich, freundlich,
schön und herrlich,
groß und ehrlich, reich an Gaben,
hoch und sehr prächtig erhaben."""))

song("Deutsch/Abend und Vertrauen/Der Mond ist aufgegangen.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Der Mond ist aufgegangen", "#Author": "Matthias Claudius 1779",
    "#Melody": "Johann Abraham Peter Schulz 1790", **PD, "#Songbook": "EG 482", "#Key": "F",
    "#SongQA": "TCL"},
    slides("""Der Mond ist aufgegangen,
die goldnen Sternlein prangen
am Himmel hell und klar;
der Wald steht schwarz und schweiget,
und aus den Wiesen steiget
der weiße Nebel wunderbar."""))

song("Deutsch/Abend und Vertrauen/Nun ruhen alle Wälder.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Nun ruhen alle Wälder", "#Author": "Paul Gerhardt 1647",
    "#Melody": "Heinrich Isaac 1495", **PD, "#Songbook": "EG 477", "#Key": "F"},
    slides("""Nun ruhen alle Wälder,
Vieh, Menschen, Städt und Felder,
es schläft die ganze Welt;
ihr aber, meine Sinnen,
auf, auf, ihr sollt beginnen,
was eurem Schöpfer wohlgefällt."""), newline="\n")

song("Deutsch/Abend und Vertrauen/Befiehl du deine Wege.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Befiehl du deine Wege", "#Author": "Paul Gerhardt 1653",
    "#Melody": "Bartholomäus Gesius 1603", **PD, "#Songbook": "EG 361", "#Bible": "Psalm 37,5",
    "#Key": "E"},
    slides("""Befiehl du deine Wege
und was dein Herze kränkt
der allertreusten Pflege
des, der den Himmel lenkt.
Der Wolken, Luft und Winden
gibt Wege, Lauf und Bahn,
der wird auch Wege finden,
da dein Fuß gehen kann."""))

song("Deutsch/Abend und Vertrauen/So nimm denn meine Hände.sng", "utf-16-le", {
    "#LangCount": "1", "#Title": "So nimm denn meine Hände", "#Author": "Julie Hausmann 1862",
    "#Melody": "Friedrich Silcher 1842", **PD, "#Songbook": "EG 376", "#Key": "As",
    "#ChurchSongID": "G-044"},
    slides("""So nimm denn meine Hände
und führe mich
bis an mein selig Ende
und ewiglich.
Ich mag allein nicht gehen,
nicht einen Schritt:
wo du wirst gehn und stehen,
da nimm mich mit."""))

song("Deutsch/Abend und Vertrauen/Jesu, meine Freude.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Jesu, meine Freude", "#Author": "Johann Franck 1653",
    "#Melody": "Johann Crüger 1653", **PD, "#Songbook": "EG 396", "#Key": "d"},
    slides("""Jesu, meine Freude,
meines Herzens Weide,
Jesu, meine Zier,
ach wie lang, ach lange
ist dem Herzen bange
und verlangt nach dir!
Gottes Lamm, mein Bräutigam,
außer dir soll mir auf Erden
nichts sonst Liebers werden."""))

song("Deutsch/Passion und Ostern/O Haupt voll Blut und Wunden.sng", "cp1252", {
    "#LangCount": "1", "#Title": "O Haupt voll Blut und Wunden", "#Author": "Paul Gerhardt 1656",
    "#Melody": "Hans Leo Haßler 1601", **PD, "#Songbook": "EG 85", "#Bible": "Jesaja 53,4-5",
    "#Key": "a", "#SongQA": "TcLiP"},
    slides("""O Haupt voll Blut und Wunden,
voll Schmerz und voller Hohn,
o Haupt, zum Spott gebunden
mit einer Dornenkron,
o Haupt, sonst schön gezieret
mit höchster Ehr und Zier,
jetzt aber hoch schimpfieret:
gegrüßet seist du mir!"""))

song("Deutsch/Passion und Ostern/Christ ist erstanden.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Christ ist erstanden", "#Author": "Salzburg 12. Jahrhundert",
    "#Melody": "Salzburg 12. Jahrhundert", **PD, "#Songbook": "EG 99", "#Key": "d",
    "#AddCopyrightInfo": "Eines der ältesten deutschen Kirchenlieder"},
    slides("""Christ ist erstanden
von der Marter alle;
des solln wir alle froh sein,
Christ will unser Trost sein.
Kyrieleis."""))

song("Deutsch/Reformation/Ein feste Burg ist unser Gott.sng", "utf-16-be", {
    "#LangCount": "2", "#Title": "Ein feste Burg ist unser Gott", "#TitleLang2": "A Mighty Fortress Is Our God",
    "#Author": "Martin Luther 1529", "#Melody": "Martin Luther 1529", "#Translation": "Frederick H. Hedge 1853",
    **PD, "#Songbook": "EG 362", "#Bible": "Psalm 46", "#Key": "C", "#SongQA": "TC"},
    slides(two("""Ein feste Burg ist unser Gott,
ein gute Wehr und Waffen.
Er hilft uns frei aus aller Not,
die uns jetzt hat betroffen.
Der alt böse Feind
mit Ernst er's jetzt meint,
groß Macht und viel List
sein grausam Rüstung ist,
auf Erd ist nicht seinsgleichen.""", """A mighty fortress is our God,
a bulwark never failing;
our helper he amid the flood
of mortal ills prevailing.
For still our ancient foe
doth seek to work us woe;
his craft and power are great,
and armed with cruel hate,
on earth is not his equal.""")))

# ---------------------------------------------------------------- English hymns
EN_PD = {"#(c)": "Public Domain", "#Rights": "free to use"}

song("English/Hymns/Amazing Grace.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Amazing Grace", "#Author": "John Newton 1779",
    "#Melody": "New Britain, American 1829", **EN_PD, "#CCLI": "22025", "#Bible": "Ephesians 2,8",
    "#Key": "G", "#SongQA": "TCLIP", "#QuickFind": "AMAZ"},
    slides("""Amazing grace! How sweet the sound
that saved a wretch like me!
I once was lost, but now am found,
was blind, but now I see.""", """'Twas grace that taught my heart to fear,
and grace my fears relieved;
how precious did that grace appear
the hour I first believed."""))

song("English/Hymns/Holy, Holy, Holy.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Holy, Holy, Holy", "#Author": "Reginald Heber 1826",
    "#Melody": "John Bacchus Dykes 1861", **EN_PD, "#CCLI": "1156", "#Bible": "Revelation 4,8",
    "#Key": "D"},
    slides("""Holy, holy, holy! Lord God Almighty!
Early in the morning our song shall rise to thee;
Holy, holy, holy! merciful and mighty!
God in three Persons, blessed Trinity!"""))

song("English/Hymns/Abide with Me.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Abide with Me", "#Author": "Henry Francis Lyte 1847",
    "#Melody": "William Henry Monk 1861", **EN_PD, "#Bible": "Luke 24,29", "#Key": "Es",
    "#Comments": comment("Evening service – sung at funerals too", False)},
    slides("""Abide with me; fast falls the eventide;
the darkness deepens; Lord, with me abide.
When other helpers fail and comforts flee,
Help of the helpless, O abide with me."""))

song("English/Hymns/Rock of Ages.sng", "utf-8", {
    "#LangCount": "1", "#Title": "Rock of Ages", "#Author": "Augustus Toplady 1776",
    "#Melody": "Thomas Hastings 1830", **EN_PD, "#Bible": "1 Corinthians 10,4", "#Key": "B"},
    slides("""Rock of Ages, cleft for me,
let me hide myself in thee;
let the water and the blood,
from thy wounded side which flowed,
be of sin the double cure;
save from wrath and make me pure."""), newline="\n")

song("English/Hymns/O God, Our Help in Ages Past.sng", "utf-16-le", {
    "#LangCount": "1", "#Title": "O God, Our Help in Ages Past", "#Author": "Isaac Watts 1719",
    "#Melody": "William Croft 1708", **EN_PD, "#Bible": "Psalm 90", "#Key": "C"},
    slides("""O God, our help in ages past,
our hope for years to come,
our shelter from the stormy blast,
and our eternal home."""))

song("English/Hymns/It Is Well with My Soul.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "It Is Well with My Soul", "#OTitle": "When Peace like a River",
    "#Author": "Horatio G. Spafford 1873", "#Melody": "Philip P. Bliss 1876", **EN_PD, "#Key": "C",
    "#SongQA": "tc"},
    slides("""When peace, like a river, attendeth my way,
when sorrows like sea billows roll;
whatever my lot, thou hast taught me to say,
It is well, it is well with my soul.""", """It is well with my soul,
it is well, it is well with my soul."""))

song("English/Hymns/When I Survey the Wondrous Cross.sng", "cp1252", {
    "#LangCount": "1", "#Title": "When I Survey the Wondrous Cross", "#Author": "Isaac Watts 1707",
    "#Melody": "Lowell Mason 1824", **EN_PD, "#Bible": "Galatians 6,14", "#Key": "F"},
    slides("""When I survey the wondrous cross
on which the Prince of glory died,
my richest gain I count but loss,
and pour contempt on all my pride."""))

song("English/Hymns/Come, Thou Fount of Every Blessing.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Come, Thou Fount of Every Blessing", "#Author": "Robert Robinson 1758",
    "#Melody": "Nettleton, Wyeth 1813", **EN_PD, "#Key": "D"},
    slides("""Come, thou Fount of every blessing,
tune my heart to sing thy grace;
streams of mercy, never ceasing,
call for songs of loudest praise."""))

song("English/Hymns/Blessed Assurance.sng", "utf-16-be", {
    "#LangCount": "1", "#Title": "Blessed Assurance", "#Author": "Fanny Crosby 1873",
    "#Melody": "Phoebe P. Knapp 1873", **EN_PD, "#Key": "D", "#QuickFind": "BLESS"},
    slides("""Blessed assurance, Jesus is mine!
O what a foretaste of glory divine!
Heir of salvation, purchase of God,
born of his Spirit, washed in his blood.""", """This is my story, this is my song,
praising my Savior all the day long."""))

song("English/Hymns/What a Friend We Have in Jesus.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "What a Friend We Have in Jesus", "#Author": "Joseph M. Scriven 1855",
    "#Melody": "Charles C. Converse 1868", **EN_PD, "#Key": "F"},
    slides("""What a friend we have in Jesus,
all our sins and griefs to bear!
What a privilege to carry
everything to God in prayer!"""))

song("English/Hymns/Crown Him with Many Crowns.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Crown Him with Many Crowns", "#Author": "Matthew Bridges 1851",
    "#Melody": "George J. Elvey 1868", **EN_PD, "#Bible": "Revelation 19,12", "#Key": "D"},
    slides("""Crown him with many crowns,
the Lamb upon his throne;
hark! how the heavenly anthem drowns
all music but its own."""))

song("English/Christmas/Joy to the World.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Joy to the World", "#Author": "Isaac Watts 1719",
    "#Melody": "Antioch, arr. Lowell Mason 1839", **EN_PD, "#Bible": "Psalm 98", "#Key": "D",
    "#SongQA": "TL"},
    slides("""Joy to the world! the Lord is come;
let earth receive her King;
let every heart prepare him room,
and heaven and nature sing,
and heaven and nature sing,
and heaven, and heaven and nature sing."""))

# ---------------------------------------------------------------- several languages
song("Mehrsprachig/Stille Nacht, heilige Nacht.sng", "utf-8-sig", {
    "#LangCount": "2", "#Title": "Stille Nacht, heilige Nacht", "#TitleLang2": "Silent Night, Holy Night",
    "#Author": "Joseph Mohr 1818", "#Melody": "Franz Xaver Gruber 1818", "#Translation": "John Freeman Young 1859",
    **PD, "#Songbook": "EG 46", "#Bible": "Lukas 2", "#Key": "B", "#SongQA": "TCLIP",
    "#Comments": comment("Heiligabend: Kerzen aus, nur Orgel", True)},
    slides(two("""Stille Nacht, heilige Nacht!
Alles schläft, einsam wacht
nur das traute hochheilige Paar.
Holder Knabe im lockigen Haar,
schlaf in himmlischer Ruh,
schlaf in himmlischer Ruh.""", """Silent night, holy night,
all is calm, all is bright
round yon virgin mother and child.
Holy infant so tender and mild,
sleep in heavenly peace,
sleep in heavenly peace.""")))

song("Mehrsprachig/Adeste fideles.sng", "utf-16-le", {
    "#LangCount": "3", "#Title": "Adeste fideles", "#TitleLang2": "Herbei, o ihr Gläub'gen",
    "#TitleLang3": "O Come, All Ye Faithful", "#OTitle": "Adeste fideles",
    "#Author": "John Francis Wade 1751", "#Melody": "John Francis Wade 1751",
    "#Translation": "Friedrich Heinrich Ranke 1823; Frederick Oakeley 1841", **PD, "#Songbook": "EG 45",
    "#Key": "A"},
    slides("""Adeste fideles, laeti triumphantes,
Herbei, o ihr Gläub'gen, fröhlich triumphieret,
O come, all ye faithful, joyful and triumphant,
venite, venite in Bethlehem.
o kommet, o kommet nach Bethlehem!
O come ye, O come ye to Bethlehem."""))

song("Mehrsprachig/Gloria – Ehre sei Gott.sng", "utf-8-sig", {
    "#LangCount": "4", "#Title": "Ehre sei Gott in der Höhe", "#TitleLang2": "Glory to God in the Highest",
    "#TitleLang3": "Gloria in excelsis Deo", "#TitleLang4": "Gloire à Dieu au plus haut des cieux",
    "#Author": "Lukas 2,14", "#Melody": "Melovia-Projekt 2026", "#(c)": "2026 Melovia-Projekt",
    "#Rights": "frei zum Gebrauch in Gottesdiensten", "#Bible": "Lukas 2,14", "#Key": "G",
    "#ChurchSongID": "K-004", "#AddCopyrightInfo": "Kanon für vier Stimmen; Text: Bibelvers"},
    slides("""Ehre sei Gott in der Höhe
Glory to God in the highest,
Gloria in excelsis Deo,
Gloire à Dieu au plus haut des cieux,
und Friede auf Erden
and on earth peace,
et in terra pax
et paix sur la terre."""))

# ---------------------------------------------------------------- written for Melovia
OWN = {"#(c)": "2026 Melovia-Projekt", "#Rights": "frei zum Gebrauch in Gottesdiensten"}

song("Eigene Lieder/Morgenlicht über dem Tal.SNG", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Morgenlicht über dem Tal", "#Author": "Anna Beispiel",
    "#Melody": "Jonas Beispiel", **OWN, "#Key": "D", "#Chords": "MTUsMCxELzE1LDIsQS8=",
    "#ChurchSongID": "K-001", "#SongQA": "Tcl"},
    slides("""Morgenlicht über dem Tal,
Tau auf den Wiesen noch kühl,
du weckst die Welt noch einmal,
du gibst dem Tag sein Ziel.""", """Du bist das Licht, das uns führt,
du bist der Weg, den wir gehn,
wer deine Güte gespürt,
wird nicht im Dunkel stehn."""))

song("Eigene Lieder/Brot und Wein.sng", "cp1252", {
    "#LangCount": "1", "#Title": "Brot und Wein", "#Author": "Anna Beispiel", "#Melody": "Anna Beispiel",
    **OWN, "#Key": "e", "#Bible": "1. Korinther 11,23-26", "#ChurchSongID": "K-002",
    "#Comments": comment("Zum Abendmahl, ruhig", False), "#AddCopyrightInfo": "Entstanden für die Gemeindefreizeit"},
    slides("""Brot, das wir brechen,
Wein, den wir teilen,
Worte, die sprechen,
Wunden, die heilen."""))

song("Eigene Lieder/Small Lights in the Evening.sng", "utf-16-le", {
    "#LangCount": "1", "#Title": "Small Lights in the Evening", "#Author": "Jonas Example",
    "#Melody": "Jonas Example", "#(c)": "2026 Melovia project", "#Rights": "free to use in worship",
    "#Key": "A", "#Chords": "MCwwLEEvNCw1LEQv", "#CCLI": ""},
    slides("""Small lights in the evening,
one by one they glow,
you are with us, Lord, at nightfall,
more than we can know."""))

song("Eigene Lieder/Unser Gemeindelied.sng", "utf-8-sig", {
    "#LangCount": "1", "#Title": "Unser Gemeindelied", "#Author": "Gemeindekreis", "#Melody": "Gemeindekreis",
    **OWN, "#Key": "C", "#ChurchSongID": "K-003", "#QuickFind": "GEMEINDE",
    "#Comments": comment("Text gemeinsam geschrieben beim Sommerfest – „Danke“ an alle!", True)},
    slides("""Wir sind viele, wir sind eins,
jede Stimme zählt,
keiner singt hier ganz allein,
Gott hat uns erwählt."""))

song("Willkommen.sng", "utf-8-sig", {
    "#LangCount": "2", "#Title": "Willkommen", "#TitleLang2": "Welcome", "#Author": "Melovia-Projekt",
    **OWN, "#Key": "G", "#SongQA": "p"},
    slides(two("""Willkommen hier in diesem Haus,
Gott ruft uns alle her.""", """Welcome to this house today,
God calls us, one and all.""")))


def write(path, encoding, header, body, newline):
    lines = [f"{key}={value}" for key, value in header.items()] + body
    text = newline.join(lines) + newline
    if encoding == "utf-16-le":
        data = b"\xff\xfe" + text.encode("utf-16-le")
    elif encoding == "utf-16-be":
        data = b"\xfe\xff" + text.encode("utf-16-be")
    else:
        data = text.encode(encoding)
    target = ROOT / path
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


def main():
    if ROOT.exists():
        shutil.rmtree(ROOT)
    for entry in SONGS:
        write(*entry)
    (ROOT / "liesmich.txt").write_text(
        "Demo-Liederkatalog für Melovia. Nur Dateien mit der Endung .sng sind Lieder.\n",
        encoding="utf-8")
    print(f"{len(SONGS)} songs in {ROOT}")


if __name__ == "__main__":
    main()
