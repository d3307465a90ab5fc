#!/usr/bin/env python3
"""Writes udalosti.txt, the historical events of the day, from the month-by-month table below.

Format: an INI file in code page 1250 with CR LF line ends, one section [udalosti], one key per
day of the year including 29 February, written as the day, a full stop and the month without
leading zeros (1.1, 29.2, 31.12). The value holds the day's events, each followed by a semicolon;
the program shows one of them, picked at random, at start-up.

Every event is one short sentence that begins with its year and an en dash. Only events whose
day, month and year are well established belong here: the window shows the text as a fact.

Run from this folder: python3 make_udalosti.py
"""

import re
import sys

# day of the month: one event; a day with several events has several lines
EVENTS = {
    1: """
        1: 1993 – Vznikla samostatná Slovenská republika.
        1: 2009 – Slovensko prijalo euro a stalo sa 16. členom eurozóny.
        1: 1801 – Giuseppe Piazzi objavil Ceres, najväčšie teleso pásu asteroidov.
        2: 1492 – Kapituláciou Granady sa skončila reconquista na Pyrenejskom polostrove.
        2: 1959 – Odštartovala sovietska sonda Luna 1, prvá, ktorá sa priblížila k Mesiacu.
        2: 1905 – Ruská posádka Port Arthuru kapitulovala pred japonskou armádou.
        3: 1892 – Narodil sa J. R. R. Tolkien, autor Pána prsteňov.
        3: 1959 – Aljaška sa stala 49. štátom USA.
        3: 1521 – Pápež Lev X. vylúčil Martina Luthera z cirkvi.
        4: 1809 – Narodil sa Louis Braille, tvorca písma pre nevidiacich.
        4: 1960 – Pri autonehode zahynul spisovateľ Albert Camus.
        4: 1948 – Barma získala nezávislosť od Spojeného kráľovstva.
        5: 1968 – Prvým tajomníkom ÚV KSČ sa stal Alexander Dubček.
        5: 1933 – V San Franciscu sa začala stavba mosta Golden Gate.
        5: 1876 – Narodil sa Konrad Adenauer, prvý kancelár Spolkovej republiky Nemecko.
        6: 1884 – Zomrel Gregor Johann Mendel, zakladateľ genetiky.
        6: 1852 – Zomrel Louis Braille.
        6: 1855 – Narodila sa spisovateľka Elena Maróthy-Šoltésová.
        7: 1610 – Galileo Galilei prvýkrát pozoroval mesiace Jupitera.
        7: 1943 – V New Yorku zomrel vynálezca Nikola Tesla.
        7: 1785 – Jean-Pierre Blanchard a John Jeffries preleteli balónom cez Lamanšský prieliv.
        8: 1642 – Zomrel Galileo Galilei.
        8: 1935 – Narodil sa spevák Elvis Presley.
        8: 1942 – Narodil sa fyzik Stephen Hawking.
        9: 2007 – Steve Jobs predstavil prvý iPhone.
        9: 1793 – Jean-Pierre Blanchard uskutočnil prvý let balónom v Amerike.
        9: 1908 – Narodila sa spisovateľka Simone de Beauvoirová.
        10: 1863 – V Londýne začala premávať prvá podzemná železnica na svete.
        10: 1920 – Vstúpila do platnosti Versaillská zmluva a vznikla Spoločnosť národov.
        10: 1821 – Narodil sa Janko Matúška, autor textu hymny Nad Tatrou sa blýska.
        10: 1946 – V Londýne sa prvýkrát zišlo Valné zhromaždenie OSN.
        11: 1922 – V Toronte prvýkrát liečili cukrovku inzulínom.
        11: 1928 – Zomrel anglický spisovateľ Thomas Hardy.
        11: 1787 – William Herschel objavil Titániu a Oberón, mesiace Uránu.
        12: 1856 – V Modre zomrel Ľudovít Štúr.
        12: 1876 – Narodil sa spisovateľ Jack London.
        12: 1976 – Zomrela spisovateľka Agatha Christie.
        12: 2010 – Ničivé zemetrasenie zasiahlo Haiti.
        13: 1898 – Émile Zola uverejnil otvorený list Žalujem!
        13: 1941 – Zomrel írsky spisovateľ James Joyce.
        13: 1910 – Z newyorskej Metropolitnej opery prvýkrát vysielali operu rozhlasom.
        14: 1875 – Narodil sa lekár a filozof Albert Schweitzer.
        14: 1898 – Zomrel Lewis Carroll, autor Alice v krajine zázrakov.
        14: 1943 – V Casablanke sa začala konferencia Roosevelta a Churchilla.
        15: 1929 – Narodil sa Martin Luther King.
        15: 2001 – Spustili internetovú encyklopédiu Wikipédia.
        15: 1759 – V Londýne otvorili Britské múzeum.
        15: 1813 – V Nových Zámkoch zomrel jazykovedec Anton Bernolák.
        16: 1969 – Jan Palach sa na Václavskom námestí upálil na protest proti okupácii.
        16: 1547 – Ivana IV. Hrozného korunovali za prvého ruského cára.
        16: 1920 – V Paríži prvýkrát zasadala Rada Spoločnosti národov.
        17: 1706 – Narodil sa Benjamin Franklin.
        17: 1773 – Výprava Jamesa Cooka ako prvá preplávala južný polárny kruh.
        17: 1995 – Zemetrasenie zničilo veľkú časť japonského mesta Kóbe.
        18: 1871 – Vo Versailles vyhlásili Nemecké cisárstvo.
        18: 1919 – V Paríži sa začala mierová konferencia po prvej svetovej vojne.
        18: 1882 – Narodil sa A. A. Milne, autor Macka Pú.
        18: 1936 – Zomrel spisovateľ Rudyard Kipling.
        19: 1736 – Narodil sa James Watt, zdokonaľovateľ parného stroja.
        19: 1809 – Narodil sa spisovateľ Edgar Allan Poe.
        19: 1993 – Slovenská republika sa stala členom OSN.
        19: 1969 – Zomrel Jan Palach.
        20: 1942 – Na konferencii vo Wannsee nacisti plánovali vyvraždenie európskych Židov.
        20: 2009 – Barack Obama sa stal prvým afroamerickým prezidentom USA.
        20: 1993 – Zomrela herečka Audrey Hepburnová.
        21: 1793 – V Paríži popravili francúzskeho kráľa Ľudovíta XVI.
        21: 1924 – Zomrel Vladimir Iľjič Lenin.
        21: 1976 – Concorde uskutočnil prvé lety s cestujúcimi.
        21: 1950 – Zomrel spisovateľ George Orwell.
        22: 1901 – Zomrela britská kráľovná Viktória.
        22: 1788 – Narodil sa básnik George Gordon Byron.
        22: 1905 – Krvavou nedeľou v Petrohrade sa začala prvá ruská revolúcia.
        23: 1734 – V Bratislave sa narodil vynálezca Wolfgang Kempelen.
        23: 1960 – Batyskaf Trieste sa ponoril na dno Mariánskej priekopy.
        23: 1849 – Elizabeth Blackwellová ako prvá žena v USA získala titul lekárky.
        23: 1989 – Zomrel maliar Salvador Dalí.
        24: 1848 – V Kalifornii našli zlato, čo odštartovalo zlatú horúčku.
        24: 1965 – Zomrel Winston Churchill.
        24: 1984 – Do predaja sa dostal počítač Apple Macintosh.
        25: 1924 – V Chamonix sa začali prvé zimné olympijské hry.
        25: 1759 – Narodil sa škótsky básnik Robert Burns.
        25: 1882 – Narodila sa spisovateľka Virginia Woolfová.
        26: 1788 – Do zálivu pri dnešnom Sydney dorazila prvá flotila britských osadníkov.
        26: 1950 – India sa stala republikou.
        26: 1905 – V Južnej Afrike našli Cullinan, najväčší diamant v histórii.
        27: 1756 – V Salzburgu sa narodil Wolfgang Amadeus Mozart.
        27: 1945 – Sovietska armáda oslobodila koncentračný tábor Osvienčim.
        27: 1829 – Narodil sa básnik Ján Botto, autor Smrti Jánošíkovej.
        27: 1901 – Zomrel skladateľ Giuseppe Verdi.
        28: 1986 – Krátko po štarte sa rozpadol raketoplán Challenger.
        28: 814 – Zomrel Karol Veľký.
        28: 1813 – Vyšiel román Jane Austenovej Pýcha a predsudok.
        29: 1886 – Carl Benz podal patent na svoj automobil.
        29: 1860 – Narodil sa spisovateľ Anton Pavlovič Čechov.
        29: 1845 – Vyšla báseň Edgara Allana Poea Havran.
        30: 1948 – V Dillí zavraždili Mahátmu Gándhího.
        30: 1933 – Adolf Hitler sa stal ríšskym kancelárom.
        30: 1649 – V Londýne popravili anglického kráľa Karola I.
        31: 1797 – Vo Viedni sa narodil skladateľ Franz Schubert.
        31: 1943 – Poľný maršal Paulus kapituloval so svojimi vojskami v Stalingrade.
        31: 2020 – Spojené kráľovstvo vystúpilo z Európskej únie.
    """,
    2: """
        1: 2003 – Pri návrate na Zem sa rozpadol raketoplán Columbia.
        1: 1896 – V Turíne mala premiéru Pucciniho opera Bohéma.
        1: 1878 – Narodil sa Milan Hodža, neskorší predseda československej vlády.
        2: 1943 – Kapituláciou posledných nemeckých vojsk sa skončila bitka pri Stalingrade.
        2: 1849 – Narodil sa básnik Pavol Országh Hviezdoslav.
        2: 1922 – Vyšiel román Jamesa Joycea Odysseus.
        3: 1809 – Narodil sa skladateľ Felix Mendelssohn-Bartholdy.
        3: 1966 – Sovietska sonda Luna 9 ako prvá mäkko pristála na Mesiaci.
        3: 1959 – Pri leteckom nešťastí zahynul rokenrolový spevák Buddy Holly.
        4: 1945 – Na Kryme sa začala Jaltská konferencia.
        4: 2004 – Mark Zuckerberg spustil sociálnu sieť Facebook.
        4: 1902 – Narodil sa letec Charles Lindbergh.
        5: 1971 – Posádka Apolla 14 pristála na Mesiaci.
        5: 1936 – Premiéru mala Chaplinova filmová komédia Moderné časy.
        6: 1952 – Po smrti otca sa Alžbeta II. stala britskou kráľovnou.
        6: 1840 – Britská koruna a maorskí náčelníci podpísali zmluvu z Waitangi.
        6: 1895 – Narodil sa bejzbalista Babe Ruth.
        7: 1812 – Narodil sa spisovateľ Charles Dickens.
        7: 1992 – V Maastrichte podpísali zmluvu o Európskej únii.
        7: 1964 – Beatles prileteli na prvé turné do USA.
        8: 1828 – Narodil sa spisovateľ Jules Verne.
        8: 1587 – Popravili škótsku kráľovnú Máriu Stuartovnú.
        8: 1834 – Narodil sa chemik Dmitrij Ivanovič Mendelejev.
        8: 1993 – Slovensko zaviedlo vlastnú menu, slovenskú korunu.
        9: 1964 – Beatles vystúpili v americkej televíznej Show Eda Sullivana.
        9: 1881 – Zomrel spisovateľ Fiodor Michajlovič Dostojevskij.
        10: 1947 – Parížskou mierovou zmluvou získalo Československo Jarovce, Rusovce a Čunovo.
        10: 1763 – Parížskym mierom sa skončila sedemročná vojna.
        10: 1837 – Po súboji zomrel básnik Alexander Sergejevič Puškin.
        10: 1996 – Počítač Deep Blue prvýkrát porazil Garriho Kasparova v šachovej partii.
        11: 1847 – Narodil sa vynálezca Thomas Alva Edison.
        11: 1990 – Nelson Mandela vyšiel na slobodu po 27 rokoch väzenia.
        11: 1929 – Lateránske zmluvy vytvorili štát Vatikán.
        12: 1809 – Narodili sa Charles Darwin a Abraham Lincoln.
        12: 1804 – Zomrel filozof Immanuel Kant.
        12: 1924 – Prvýkrát zaznela Gershwinova skladba Rhapsody in Blue.
        13: 1945 – Spojenci začali bombardovať Drážďany.
        13: 1883 – V Benátkach zomrel skladateľ Richard Wagner.
        13: 1960 – Francúzsko uskutočnilo prvý jadrový pokus.
        14: 869 – V Ríme zomrel Konštantín-Cyril, vierozvestca Slovanov.
        14: 1876 – Alexander Graham Bell podal patentovú prihlášku na telefón.
        14: 1779 – Na Havajských ostrovoch zabili moreplavca Jamesa Cooka.
        14: 1990 – Sonda Voyager 1 odfotila Zem ako bledomodrú bodku.
        15: 1564 – V Pise sa narodil Galileo Galilei.
        15: 1993 – Národná rada SR zvolila Michala Kováča za prvého prezidenta Slovenska.
        15: 2013 – Nad ruským Čeľabinskom explodoval meteor.
        16: 1923 – Howard Carter otvoril pohrebnú komoru Tutanchamóna.
        16: 1959 – Fidel Castro sa stal premiérom Kuby.
        16: 2005 – Vstúpil do platnosti Kjótsky protokol.
        17: 1600 – V Ríme upálili filozofa Giordana Bruna.
        17: 1864 – V Tajove sa narodil vynálezca Jozef Murgaš.
        17: 2008 – Kosovo vyhlásilo nezávislosť.
        18: 1564 – Zomrel Michelangelo Buonarroti.
        18: 1930 – Clyde Tombaugh objavil Pluto.
        18: 1546 – Zomrel reformátor Martin Luther.
        19: 1473 – V Toruni sa narodil astronóm Mikuláš Kopernik.
        19: 1878 – Thomas Edison získal patent na fonograf.
        19: 1945 – Americké vojská sa vylodili na ostrove Iwodžima.
        20: 1962 – John Glenn ako prvý Američan obletel Zem.
        20: 1816 – V Ríme mala premiéru Rossiniho opera Barbier zo Sevilly.
        21: 1888 – Zomrel Jozef Miloslav Hurban, vodca slovenského povstania 1848.
        21: 1916 – Začala sa bitka pri Verdune.
        21: 1965 – V New Yorku zastrelili Malcolma X.
        21: 1804 – Trevithickova parná lokomotíva prvýkrát ťahala vlak po koľajniciach.
        22: 1732 – Narodil sa George Washington, prvý prezident USA.
        22: 1857 – Narodil sa fyzik Heinrich Hertz.
        22: 1998 – Českí hokejisti vyhrali olympijský turnaj v Nagane.
        23: 1685 – Narodil sa skladateľ Georg Friedrich Händel.
        23: 1945 – Americkí vojaci vztýčili vlajku na hore Suribači na Iwodžime.
        23: 1821 – V Ríme zomrel básnik John Keats.
        23: 1855 – Zomrel matematik Carl Friedrich Gauss.
        24: 1918 – Estónsko vyhlásilo nezávislosť.
        24: 2022 – Rusko začalo rozsiahlu inváziu na Ukrajinu.
        24: 1955 – Narodil sa Steve Jobs.
        25: 1948 – Prezident Beneš prijal demisiu ministrov a komunisti prevzali moc.
        25: 1841 – Narodil sa maliar Pierre-Auguste Renoir.
        25: 1964 – Cassius Clay porazil Sonnyho Listona a stal sa majstrom sveta v boxe.
        26: 1802 – Narodil sa spisovateľ Victor Hugo.
        26: 1815 – Napoleon utiekol z ostrova Elba.
        26: 1935 – Robert Watson-Watt dokázal, že rádiové vlny odhalia letiace lietadlo.
        27: 1812 – Narodil sa básnik Samo Chalupka.
        27: 1902 – Narodil sa maliar Ľudovít Fulla.
        27: 1933 – V Berlíne horela budova Ríšskeho snemu.
        28: 1953 – Francis Crick a James Watson objavili dvojzávitnicovú štruktúru DNA.
        28: 1986 – V Štokholme zavraždili švédskeho premiéra Olofa Palmeho.
        28: 1533 – Narodil sa filozof Michel de Montaigne.
        29: 1792 – Narodil sa skladateľ Gioachino Rossini.
        29: 1920 – Národné zhromaždenie prijalo ústavu Československej republiky.
        29: 1940 – Hattie McDanielová ako prvá Afroameričanka získala Oscara.
        29: 1960 – Zemetrasenie zničilo marocké mesto Agadir.
    """,
    3: """
        1: 1872 – Vznikol Yellowstonský národný park, prvý na svete.
        1: 1920 – Slovenské národné divadlo v Bratislave odohralo prvé predstavenie.
        1: 1815 – Napoleon sa po úteku z Elby vylodil vo Francúzsku.
        2: 1969 – Nadzvukové lietadlo Concorde prvýkrát vzlietlo.
        2: 1824 – Narodil sa skladateľ Bedřich Smetana.
        2: 1931 – Narodil sa Michail Gorbačov.
        3: 1847 – Narodil sa Alexander Graham Bell.
        3: 1918 – Sovietske Rusko podpísalo Brestlitovský mier.
        3: 1861 – Cár Alexander II. zrušil v Rusku nevoľníctvo.
        4: 1678 – Narodil sa skladateľ Antonio Vivaldi.
        4: 1789 – Vstúpila do platnosti ústava USA.
        4: 1933 – Franklin D. Roosevelt sa ujal úradu prezidenta USA.
        5: 1953 – Zomrel Josif Vissarionovič Stalin.
        5: 1946 – Winston Churchill vo Fultone hovoril o železnej opone.
        5: 1512 – Narodil sa kartograf Gerhard Mercator.
        6: 1475 – Narodil sa Michelangelo Buonarroti.
        6: 1899 – Firma Bayer zaregistrovala ochrannú známku Aspirin.
        6: 1957 – Ghana získala nezávislosť od Spojeného kráľovstva.
        7: 1850 – V Hodoníne sa narodil Tomáš Garrigue Masaryk.
        7: 1876 – Alexander Graham Bell získal patent na telefón.
        7: 1875 – Narodil sa skladateľ Maurice Ravel.
        8: 1917 – V Petrohrade sa začala februárová revolúcia.
        8: 1910 – Raymonde de Laroche ako prvá žena získala pilotný preukaz.
        8: 1869 – Zomrel skladateľ Hector Berlioz.
        9: 1934 – Narodil sa kozmonaut Jurij Gagarin.
        9: 1959 – Na hračkárskom veľtrhu v New Yorku predstavili bábiku Barbie.
        9: 1842 – V Miláne mala premiéru Verdiho opera Nabucco.
        10: 1876 – Alexander Graham Bell uskutočnil prvý telefonický hovor.
        10: 1948 – Na nádvorí Černínskeho paláca našli mŕtveho Jana Masaryka.
        10: 1959 – V Tibete vypuklo povstanie proti čínskej nadvláde.
        11: 2011 – Zemetrasenie a cunami zasiahli Japonsko a poškodili elektráreň Fukušima.
        11: 1990 – Litva vyhlásila nezávislosť.
        11: 2004 – Bombové útoky vo vlakoch v Madride zabili takmer dvesto ľudí.
        12: 1930 – Gándhí sa vydal na soľný pochod.
        12: 1999 – Česko, Maďarsko a Poľsko vstúpili do NATO.
        12: 1938 – Nemecké vojská vstúpili do Rakúska.
        13: 1781 – William Herschel objavil planétu Urán.
        13: 1881 – Atentátnici zabili ruského cára Alexandra II.
        13: 1930 – Lowellova hvezdáreň oznámila objav Pluta.
        14: 1879 – V Ulme sa narodil Albert Einstein.
        14: 1939 – Snem vyhlásil samostatný Slovenský štát.
        14: 1883 – V Londýne zomrel Karl Marx.
        14: 2018 – Zomrel fyzik Stephen Hawking.
        15: 1939 – Nemecké vojská obsadili Čechy a Moravu.
        15: 1848 – V Pešti vypukla revolúcia.
        15: 1493 – Krištof Kolumbus sa vrátil z prvej plavby do Ameriky.
        16: 1926 – Robert Goddard vypustil prvú raketu na kvapalné palivo.
        16: 1828 – Narodil sa rozprávkar Pavol Dobšinský.
        16: 1966 – Gemini 8 uskutočnila prvé spojenie dvoch telies na obežnej dráhe.
        17: 1861 – Vyhlásili Talianske kráľovstvo.
        17: 1834 – Narodil sa konštruktér Gottlieb Daimler.
        18: 1965 – Alexej Leonov ako prvý človek vystúpil do voľného kozmu.
        18: 1871 – V Paríži vznikla Parížska komúna.
        18: 1858 – Narodil sa vynálezca Rudolf Diesel.
        19: 1817 – V Beckove sa narodil Jozef Miloslav Hurban.
        19: 1813 – Narodil sa cestovateľ David Livingstone.
        19: 1932 – V Sydney otvorili most Sydney Harbour Bridge.
        20: 1852 – Vyšiel román Chalupa strýčka Toma.
        20: 1828 – Narodil sa dramatik Henrik Ibsen.
        20: 1815 – Napoleon sa vrátil do Paríža a začalo sa jeho sto dní.
        21: 1685 – V Eisenachu sa narodil Johann Sebastian Bach.
        21: 1960 – Polícia v juhoafrickom Sharpeville strieľala do demonštrantov.
        21: 1804 – Vo Francúzsku vyhlásili Napoleonov občiansky zákonník.
        22: 1832 – Vo Weimare zomrel Johann Wolfgang Goethe.
        22: 1945 – V Káhire založili Arabskú ligu.
        23: 1857 – Elisha Otis uviedol do prevádzky prvý osobný výťah.
        23: 2001 – Vesmírna stanica Mir zanikla v atmosfére nad Tichým oceánom.
        23: 1939 – Maďarsko napadlo východné Slovensko, začala sa Malá vojna.
        24: 1603 – Zomrela anglická kráľovná Alžbeta I.
        24: 1882 – Robert Koch oznámil objav pôvodcu tuberkulózy.
        24: 1905 – Zomrel spisovateľ Jules Verne.
        25: 1957 – V Ríme podpísali zmluvy o Európskom hospodárskom spoločenstve.
        25: 1988 – V Bratislave sa konala Sviečková manifestácia za náboženské slobody.
        25: 1881 – Narodil sa skladateľ Béla Bartók.
        25: 1655 – Christiaan Huygens objavil Titan, mesiac Saturna.
        26: 1827 – Vo Viedni zomrel Ludwig van Beethoven.
        26: 1979 – Egypt a Izrael podpísali mierovú zmluvu.
        26: 1953 – Jonas Salk oznámil vývoj očkovacej látky proti detskej obrne.
        27: 1968 – Pri cvičnom lete zahynul Jurij Gagarin.
        27: 1977 – Na letisku na Tenerife sa zrazili dva Boeingy 747.
        27: 1845 – Narodil sa fyzik Wilhelm Conrad Röntgen.
        28: 1592 – Narodil sa Ján Amos Komenský, učiteľ národov.
        28: 1979 – V jadrovej elektrárni Three Mile Island došlo k vážnej havárii.
        28: 1941 – Zomrela spisovateľka Virginia Woolfová.
        29: 2004 – Slovensko vstúpilo do NATO.
        29: 1973 – Posledné americké bojové jednotky opustili Vietnam.
        29: 1871 – Kráľovná Viktória otvorila v Londýne Royal Albert Hall.
        30: 1853 – Narodil sa maliar Vincent van Gogh.
        30: 1820 – V Krupine sa narodil básnik Andrej Sládkovič.
        30: 1867 – USA kúpili Aljašku od Ruska.
        30: 1981 – Atentátnik postrelil prezidenta USA Ronalda Reagana.
        31: 1889 – V Paríži slávnostne otvorili Eiffelovu vežu.
        31: 1596 – Narodil sa filozof René Descartes.
        31: 1732 – Narodil sa skladateľ Joseph Haydn.
    """,
    4: """
        1: 1815 – Narodil sa Otto von Bismarck.
        1: 1976 – Steve Jobs a Steve Wozniak založili firmu Apple.
        1: 1873 – Narodil sa skladateľ Sergej Rachmaninov.
        2: 1805 – Narodil sa rozprávkar Hans Christian Andersen.
        2: 2005 – Zomrel pápež Ján Pavol II.
        2: 1982 – Argentína obsadila Falklandské ostrovy.
        3: 1973 – Martin Cooper uskutočnil prvý hovor z mobilného telefónu.
        3: 1897 – Vo Viedni zomrel skladateľ Johannes Brahms.
        3: 1948 – Prezident Truman podpísal Marshallov plán.
        4: 1945 – Červená armáda oslobodila Bratislavu.
        4: 1949 – Vo Washingtone vznikla Severoatlantická aliancia.
        4: 1968 – V Memphise zavraždili Martina Luthera Kinga.
        5: 1722 – Jacob Roggeveen objavil Veľkonočný ostrov.
        5: 1588 – Narodil sa filozof Thomas Hobbes.
        5: 1955 – Winston Churchill odstúpil z funkcie premiéra.
        6: 1896 – V Aténach sa začali prvé novodobé olympijské hry.
        6: 885 – Zomrel arcibiskup Metod, vierozvestca Slovanov.
        6: 1917 – USA vstúpili do prvej svetovej vojny.
        6: 1520 – V Ríme zomrel maliar Rafael.
        7: 1348 – Karol IV. založil v Prahe univerzitu.
        7: 1948 – Vznikla Svetová zdravotnícka organizácia.
        7: 1994 – V Rwande sa začala genocída.
        8: 1973 – Zomrel maliar Pablo Picasso.
        8: 1820 – Na ostrove Milos našli sochu Venuše Milóskej.
        8: 1904 – Británia a Francúzsko uzavreli Srdečnú dohodu.
        9: 1865 – Generál Robert E. Lee kapituloval so svojou armádou pri Appomattoxe.
        9: 1940 – Nemecko napadlo Dánsko a Nórsko.
        9: 1626 – Zomrel filozof Francis Bacon.
        10: 1912 – Titanic vyplával zo Southamptonu na prvú plavbu.
        10: 1970 – Paul McCartney oznámil odchod z Beatles.
        10: 2010 – Pri Smolensku havarovalo lietadlo s poľským prezidentom.
        11: 1970 – Odštartovala misia Apollo 13.
        11: 1848 – Panovník podpísal v Bratislave aprílové zákony, ktoré zrušili poddanstvo.
        11: 1945 – Americké vojská oslobodili koncentračný tábor Buchenwald.
        12: 1961 – Jurij Gagarin sa stal prvým človekom vo vesmíre.
        12: 1981 – Odštartoval prvý raketoplán Columbia.
        12: 1945 – Zomrel prezident USA Franklin D. Roosevelt.
        13: 1743 – Narodil sa Thomas Jefferson.
        13: 1742 – V Dubline prvýkrát zaznelo Händlovo oratórium Mesiáš.
        13: 1598 – Nantským ediktom priznal Henrich IV. hugenotom náboženskú slobodu.
        14: 1912 – Titanic narazil do ľadovca.
        14: 1865 – V divadle postrelili prezidenta Abrahama Lincolna.
        14: 1629 – Narodil sa fyzik Christiaan Huygens.
        15: 1452 – Narodil sa Leonardo da Vinci.
        15: 1912 – Titanic sa potopil, zahynulo vyše 1500 ľudí.
        15: 1707 – V Bazileji sa narodil matematik Leonhard Euler.
        15: 2019 – Požiar zničil strechu a vežu parížskej katedrály Notre-Dame.
        16: 1889 – Narodil sa Charlie Chaplin.
        16: 1746 – Bitka pri Cullodene ukončila jakobitské povstanie.
        16: 1867 – Narodil sa letec Wilbur Wright.
        17: 1790 – Zomrel Benjamin Franklin.
        17: 1969 – Alexandra Dubčeka nahradil na čele KSČ Gustáv Husák.
        17: 1961 – Kubánski exulanti sa vylodili v Zátoke svíň.
        18: 1955 – V Princetone zomrel Albert Einstein.
        18: 1906 – Zemetrasenie zničilo veľkú časť San Francisca.
        18: 1951 – V Paríži podpísali zmluvu o Európskom spoločenstve uhlia a ocele.
        19: 1882 – Zomrel Charles Darwin.
        19: 1943 – Vypuklo povstanie vo varšavskom gete.
        19: 1775 – Bitkami pri Lexingtone a Concorde sa začala americká vojna za nezávislosť.
        19: 1824 – Zomrel básnik George Gordon Byron.
        20: 1999 – Dvaja študenti zastrelili na škole Columbine trinásť ľudí.
        20: 2010 – Výbuch plošiny Deepwater Horizon spôsobil veľkú ropnú haváriu v Mexickom zálive.
        20: 1912 – Zomrel Bram Stoker, autor Drakulu.
        21: 1926 – Narodila sa britská kráľovná Alžbeta II.
        21: 1910 – Zomrel spisovateľ Mark Twain.
        21: 1960 – Slávnostne otvorili Brasíliu, nové hlavné mesto Brazílie.
        21: 1918 – Zostrelili nemeckého stíhača Manfreda von Richthofena, Červeného baróna.
        22: 1724 – V Kráľovci sa narodil filozof Immanuel Kant.
        22: 1970 – Prvýkrát sa oslavoval Deň Zeme.
        22: 1500 – Pedro Álvares Cabral doplával k brehom Brazílie.
        23: 1616 – Zomrel dramatik William Shakespeare.
        23: 1858 – Narodil sa fyzik Max Planck.
        23: 2005 – Na YouTube pribudlo prvé video.
        24: 1990 – Raketoplán Discovery vyniesol do vesmíru Hubblov teleskop.
        24: 1822 – V Liptovskom Mikuláši sa narodil básnik Janko Kráľ.
        24: 1916 – V Dubline vypuklo Veľkonočné povstanie.
        25: 1953 – Časopis Nature uverejnil článok Watsona a Cricka o štruktúre DNA.
        25: 1974 – Karafiátová revolúcia zvrhla diktatúru v Portugalsku.
        25: 1945 – Americkí a sovietski vojaci sa stretli na Labe pri Torgau.
        25: 1874 – Narodil sa Guglielmo Marconi, priekopník rádia.
        26: 1986 – V Černobyle vybuchol reaktor jadrovej elektrárne.
        26: 1937 – Nemecké lietadlá zbombardovali baskické mesto Guernica.
        26: 1872 – Narodila sa spisovateľka Ľudmila Podjavorinská.
        27: 1521 – Na Filipínach zabili moreplavca Ferdinanda Magellana.
        27: 1791 – Narodil sa Samuel Morse, vynálezca telegrafu.
        27: 1994 – V Juhoafrickej republike sa konali prvé voľby bez rasových obmedzení.
        28: 1945 – Partizáni zastrelili Benita Mussoliniho.
        28: 1789 – Na lodi Bounty vypukla vzbura.
        28: 1947 – Thor Heyerdahl vyplával z Peru na plti Kon-Tiki.
        28: 1906 – Narodil sa matematik Kurt Gödel.
        29: 1945 – Americké vojská oslobodili koncentračný tábor Dachau.
        29: 1899 – Narodil sa jazzový skladateľ Duke Ellington.
        29: 2011 – Britský princ William sa oženil s Catherine Middletonovou.
        30: 1945 – Adolf Hitler spáchal v Berlíne samovraždu.
        30: 1789 – George Washington zložil prísahu ako prvý prezident USA.
        30: 1777 – Narodil sa matematik Carl Friedrich Gauss.
        30: 1975 – Pádom Saigonu sa skončila vojna vo Vietname.
    """,
    5: """
        1: 2004 – Slovensko sa stalo členom Európskej únie.
        1: 1851 – V Londýne otvorili prvú svetovú výstavu.
        1: 1931 – V New Yorku otvorili mrakodrap Empire State Building.
        2: 1519 – Zomrel Leonardo da Vinci.
        2: 1945 – Berlínska posádka kapitulovala pred Červenou armádou.
        2: 1729 – Narodila sa ruská cárovná Katarína II. Veľká.
        3: 1791 – Poľsko prijalo prvú modernú ústavu v Európe.
        3: 1469 – Vo Florencii sa narodil politický mysliteľ Machiavelli.
        4: 1919 – Pri leteckom nešťastí pri Ivanke pri Dunaji zahynul Milan Rastislav Štefánik.
        4: 1979 – Margaret Thatcherová sa stala prvou britskou premiérkou.
        4: 1904 – USA začali stavať Panamský prieplav.
        5: 1821 – Na Svätej Helene zomrel Napoleon Bonaparte.
        5: 1818 – Narodil sa Karl Marx.
        5: 1945 – V Prahe vypuklo povstanie proti nemeckej okupácii.
        5: 1961 – Alan Shepard sa stal prvým Američanom vo vesmíre.
        6: 1954 – Roger Bannister ako prvý zabehol míľu pod štyri minúty.
        6: 1937 – Pri pristávaní zhorela vzducholoď Hindenburg.
        6: 1856 – Narodil sa Sigmund Freud, zakladateľ psychoanalýzy.
        6: 1994 – Slávnostne otvorili tunel pod Lamanšským prielivom.
        7: 1824 – Vo Viedni prvýkrát zaznela Beethovenova Deviata symfónia.
        7: 1840 – Narodil sa skladateľ Piotr Iľjič Čajkovskij.
        7: 1833 – Narodil sa skladateľ Johannes Brahms.
        7: 1915 – Nemecká ponorka potopila zaoceánsku loď Lusitania.
        8: 1945 – Kapituláciou Nemecka sa skončila druhá svetová vojna v Európe.
        8: 1828 – Narodil sa Henri Dunant, zakladateľ Červeného kríža.
        8: 1794 – Počas Francúzskej revolúcie popravili chemika Antoina Lavoisiera.
        9: 1950 – Robert Schuman predniesol vyhlásenie, ktoré položilo základy európskej integrácie.
        9: 1945 – Červená armáda vstúpila do Prahy.
        9: 1805 – Zomrel básnik Friedrich Schiller.
        10: 1940 – Nemecko napadlo Francúzsko a krajiny Beneluxu, Churchill sa stal premiérom.
        10: 1869 – Zlatým klincom spojili prvú transkontinentálnu železnicu v USA.
        10: 1994 – Nelson Mandela sa ujal úradu prezidenta Juhoafrickej republiky.
        10: 1859 – V Liptovskom Mikuláši sa narodil konštruktér Aurel Stodola.
        11: 1997 – Počítač Deep Blue porazil v zápase majstra sveta Garriho Kasparova.
        11: 1904 – Narodil sa maliar Salvador Dalí.
        11: 1981 – Zomrel reggae spevák Bob Marley.
        12: 1820 – Narodila sa Florence Nightingalová, zakladateľka moderného ošetrovateľstva.
        12: 1949 – Sovietsky zväz ukončil blokádu Západného Berlína.
        12: 1884 – V Prahe zomrel skladateľ Bedřich Smetana.
        13: 1981 – Na Námestí svätého Petra postrelili pápeža Jána Pavla II.
        13: 1717 – Narodila sa panovníčka Mária Terézia.
        13: 1795 – Narodil sa jazykovedec a historik Pavol Jozef Šafárik.
        14: 1948 – David Ben Gurion vyhlásil vznik štátu Izrael.
        14: 1796 – Edward Jenner prvýkrát očkoval proti kiahňam.
        14: 1973 – USA vypustili vesmírnu stanicu Skylab.
        14: 1955 – Vznikla Varšavská zmluva.
        15: 1955 – Podpisom štátnej zmluvy získalo Rakúsko späť plnú nezávislosť.
        15: 1720 – Narodil sa astronóm Maximilián Hell.
        15: 1859 – Narodil sa fyzik Pierre Curie.
        16: 1929 – V Hollywoode udelili prvé Oscary.
        16: 1960 – Theodore Maiman uviedol do činnosti prvý laser.
        16: 1975 – Džunko Tabeiová ako prvá žena vystúpila na Mount Everest.
        17: 1860 – Narodil sa spisovateľ Martin Kukučín.
        17: 1814 – Nórsko prijalo ústavu.
        17: 1749 – Narodil sa lekár Edward Jenner.
        18: 1980 – Vybuchla sopka Mount St. Helens.
        18: 1920 – Vo Wadoviciach sa narodil Karol Wojtyła, neskorší pápež Ján Pavol II.
        18: 1911 – Vo Viedni zomrel skladateľ Gustav Mahler.
        19: 1536 – Popravili anglickú kráľovnú Annu Boleynovú.
        19: 1935 – Zomrel Thomas Edward Lawrence, známy ako Lawrence z Arábie.
        20: 1498 – Vasco da Gama doplával do Indie.
        20: 1506 – Vo Valladolide zomrel Krištof Kolumbus.
        20: 1873 – Levi Strauss a Jacob Davis získali patent na nitované džínsy.
        21: 1927 – Charles Lindbergh pristál v Paríži po prvom sólovom prelete Atlantiku.
        21: 1904 – V Paríži založili futbalovú federáciu FIFA.
        21: 1471 – Narodil sa maliar Albrecht Dürer.
        22: 1813 – Narodil sa skladateľ Richard Wagner.
        22: 1885 – Zomrel spisovateľ Victor Hugo.
        22: 1859 – Narodil sa Arthur Conan Doyle, tvorca Sherlocka Holmesa.
        23: 1618 – Pražskou defenestráciou sa začala tridsaťročná vojna.
        23: 1707 – Narodil sa prírodovedec Carl Linné.
        23: 1949 – Vyhlásením základného zákona vznikla Spolková republika Nemecko.
        24: 1844 – Samuel Morse odoslal telegrafickú správu z Washingtonu do Baltimoru.
        24: 1543 – Zomrel astronóm Mikuláš Kopernik.
        24: 1883 – V New Yorku otvorili Brooklynský most.
        25: 1961 – John F. Kennedy vyhlásil cieľ dopraviť človeka na Mesiac.
        25: 1977 – Do kín prišiel film Hviezdne vojny.
        25: 1963 – Vznikla Organizácia africkej jednoty.
        26: 1897 – Vyšiel román Brama Stokera Drakula.
        26: 1896 – V Moskve korunovali posledného ruského cára Mikuláša II.
        27: 1937 – V San Franciscu otvorili most Golden Gate.
        27: 1942 – V Prahe spáchali atentát na Reinharda Heydricha.
        27: 1703 – Peter Veľký založil Petrohrad.
        27: 1905 – Japonské loďstvo porazilo ruské v bitke pri Cušime.
        28: 1937 – Vznikla automobilka Volkswagen.
        28: 1908 – Narodil sa Ian Fleming, tvorca Jamesa Bonda.
        28: 1998 – Pakistan uskutočnil prvé jadrové skúšky.
        29: 1453 – Osmani dobyli Konštantínopol.
        29: 1953 – Edmund Hillary a Tenzing Norgay vystúpili na Mount Everest.
        29: 1913 – V Paríži mal premiéru Stravinského balet Svätenie jari.
        29: 1917 – Narodil sa John F. Kennedy.
        30: 1431 – V Rouene upálili Janu z Arku.
        30: 1918 – V Pittsburghu podpísali dohodu o spoločnom štáte Čechov a Slovákov.
        30: 1778 – Zomrel filozof Voltaire.
        31: 1916 – Začala sa námorná bitka pri Jutsku.
        31: 1809 – Vo Viedni zomrel skladateľ Joseph Haydn.
        31: 1911 – V Belfaste spustili na vodu Titanic.
        31: 1859 – Hodiny Big Ben začali odbíjať čas.
    """,
    6: """
        1: 1926 – Narodila sa herečka Marilyn Monroe.
        1: 1980 – Začala vysielať spravodajská televízia CNN.
        1: 1831 – James Clark Ross určil polohu severného magnetického pólu.
        2: 1953 – V Londýne korunovali kráľovnú Alžbetu II.
        2: 1840 – Narodil sa spisovateľ Thomas Hardy.
        2: 1882 – Zomrel taliansky vlastenec Giuseppe Garibaldi.
        3: 1924 – Zomrel spisovateľ Franz Kafka.
        3: 1965 – Edward White ako prvý Američan vystúpil do voľného kozmu.
        3: 1875 – Zomrel Georges Bizet, autor opery Carmen.
        4: 1989 – Čínska armáda krvavo potlačila protesty na Námestí nebeského pokoja.
        4: 1783 – Bratia Montgolfierovci verejne predviedli let teplovzdušného balóna.
        4: 1942 – Začala sa bitka pri Midway.
        5: 1947 – George Marshall ohlásil plán pomoci povojnovej Európe.
        5: 1883 – Narodil sa ekonóm John Maynard Keynes.
        5: 1968 – V Los Angeles postrelili Roberta F. Kennedyho.
        6: 1944 – Spojenci sa vylodili v Normandii.
        6: 1799 – V Moskve sa narodil básnik Alexander Sergejevič Puškin.
        6: 1875 – Narodil sa spisovateľ Thomas Mann.
        7: 1494 – Zmluvou z Tordesillas si Španielsko a Portugalsko rozdelili Nový svet.
        7: 1905 – Nórsko vypovedalo úniu so Švédskom.
        7: 1954 – Zomrel matematik Alan Turing.
        8: 1949 – Vyšiel Orwellov román 1984.
        8: 1810 – Narodil sa skladateľ Robert Schumann.
        8: 1924 – George Mallory a Andrew Irvine zmizli pri výstupe na Mount Everest.
        9: 1815 – Záverečným aktom sa skončil Viedenský kongres.
        9: 1870 – Zomrel spisovateľ Charles Dickens.
        9: 1781 – Narodil sa George Stephenson, konštruktér parných lokomotív.
        10: 1942 – Nacisti vypálili obec Lidice.
        10: 1940 – Taliansko vstúpilo do vojny po boku Nemecka.
        10: 1926 – V Barcelone zomrel architekt Antoni Gaudí.
        11: 1864 – Narodil sa skladateľ Richard Strauss.
        11: 1910 – Narodil sa oceánograf Jacques-Yves Cousteau.
        11: 1509 – Anglický kráľ Henrich VIII. sa oženil s Katarínou Aragónskou.
        12: 1929 – Narodila sa Anna Franková.
        12: 1987 – Ronald Reagan pri Brandenburskej bráne vyzval Gorbačova, aby zbúral múr.
        12: 1991 – Boris Jeľcin sa stal prvým priamo zvoleným prezidentom Ruska.
        13: 1865 – Narodil sa írsky básnik William Butler Yeats.
        13: 1831 – Narodil sa fyzik James Clerk Maxwell.
        13: 1983 – Sonda Pioneer 10 ako prvá preletela za dráhu Neptúna.
        14: 1919 – Alcock a Brown vzlietli na prvý let cez Atlantik bez medzipristátia.
        14: 1800 – Napoleon zvíťazil v bitke pri Marengu.
        14: 1940 – Nemecké vojská vstúpili do Paríža.
        14: 1928 – Narodil sa revolucionár Ernesto Che Guevara.
        15: 1215 – Anglický kráľ Ján Bezzemok spečatil Magnu chartu.
        15: 1843 – Narodil sa nórsky skladateľ Edvard Grieg.
        15: 1844 – Charles Goodyear získal patent na vulkanizáciu kaučuku.
        16: 1963 – Valentina Tereškovová sa stala prvou ženou vo vesmíre.
        16: 1903 – Henry Ford založil automobilku Ford Motor Company.
        16: 1919 – V Prešove vyhlásili Slovenskú republiku rád.
        17: 1885 – Do New Yorku priviezli Sochu slobody.
        17: 1882 – Narodil sa skladateľ Igor Stravinskij.
        17: 1953 – V NDR vypuklo povstanie proti komunistickej vláde.
        17: 1962 – Brazília porazila vo finále futbalových MS v Čile Československo.
        18: 1815 – Napoleon utrpel porážku v bitke pri Waterloo.
        18: 1942 – Narodil sa hudobník Paul McCartney.
        18: 1940 – Charles de Gaulle z Londýna vyzval Francúzov na odpor.
        18: 1983 – Sally Ridová sa stala prvou Američankou vo vesmíre.
        19: 1623 – Narodil sa matematik a filozof Blaise Pascal.
        19: 1867 – V Mexiku popravili cisára Maximiliána.
        20: 1789 – Poslanci tretieho stavu zložili prísahu v Sále loptovej hry.
        20: 1837 – Kráľovnou Spojeného kráľovstva sa stala Viktória.
        20: 1976 – Československo vyhralo v Belehrade majstrovstvá Európy vo futbale.
        20: 1819 – Narodil sa skladateľ Jacques Offenbach.
        21: 1621 – Na Staromestskom námestí popravili 27 predstaviteľov stavovského povstania.
        21: 1905 – Narodil sa filozof Jean-Paul Sartre.
        21: 1948 – V Manchestri spustili prvý program uložený v pamäti počítača.
        22: 1941 – Nemecko napadlo Sovietsky zväz.
        22: 1633 – Galileo Galilei sa pred inkvizíciou zriekol učenia o pohybe Zeme.
        22: 1978 – James Christy objavil Cháron, mesiac Pluta.
        23: 1912 – Narodil sa matematik Alan Turing.
        23: 1894 – V Paríži vznikol Medzinárodný olympijský výbor.
        23: 1868 – Christopher Sholes získal patent na písací stroj.
        24: 1948 – Sovietsky zväz začal blokádu Západného Berlína.
        24: 1859 – Bitka pri Solferine priviedla Henriho Dunanta k myšlienke Červeného kríža.
        24: 1812 – Napoleonova armáda prekročila Neman a vtrhla do Ruska.
        25: 1876 – Lakotovia a Šajeni porazili Custerov oddiel pri Little Bighorn.
        25: 1903 – Narodil sa spisovateľ George Orwell.
        25: 1950 – Začala sa kórejská vojna.
        25: 1741 – V Bratislave korunovali Máriu Teréziu za uhorskú kráľovnú.
        26: 1945 – V San Franciscu podpísali Chartu Organizácie Spojených národov.
        26: 1963 – John F. Kennedy v Berlíne povedal „Ich bin ein Berliner“.
        26: 1997 – Vyšla prvá kniha o Harrym Potterovi.
        27: 1919 – Prijali zákon o zriadení univerzity v Bratislave, dnešnej Univerzity Komenského.
        27: 1954 – V Obninsku začala dodávať elektrinu prvá jadrová elektráreň.
        27: 1950 – Komunistický režim popravil Miladu Horákovú.
        27: 1880 – Narodila sa Helen Kellerová.
        28: 1914 – V Sarajeve zavraždili následníka trónu Františka Ferdinanda d'Este.
        28: 1919 – Vo Versailles podpísali mierovú zmluvu s Nemeckom.
        28: 1712 – V Ženeve sa narodil filozof Jean-Jacques Rousseau.
        29: 1900 – Narodil sa Antoine de Saint-Exupéry, autor Malého princa.
        29: 1613 – V Londýne vyhorelo divadlo Globe.
        29: 2007 – Do predaja sa dostal prvý iPhone.
        30: 1908 – Nad Sibírou vybuchol Tunguzský meteorit.
        30: 1894 – V Londýne otvorili Tower Bridge.
        30: 1993 – Slovensko sa stalo členom Rady Európy.
        30: 1960 – Kongo získalo nezávislosť.
    """,
    7: """
        1: 1916 – Začala sa bitka na Somme.
        1: 1903 – Odštartoval prvý ročník cyklistických pretekov Tour de France.
        1: 1997 – Hongkong sa vrátil pod správu Číny.
        1: 2016 – Slovensko sa prvýkrát ujalo predsedníctva v Rade Európskej únie.
        2: 1961 – Zomrel spisovateľ Ernest Hemingway.
        2: 1937 – Nad Tichým oceánom zmizla letkyňa Amelia Earhartová.
        2: 1900 – Nad Bodamským jazerom vzlietla prvá Zeppelinova vzducholoď.
        3: 1866 – Prusko porazilo Rakúsko v bitke pri Hradci Králové.
        3: 1883 – V Prahe sa narodil spisovateľ Franz Kafka.
        3: 1863 – Skončila sa bitka pri Gettysburgu.
        4: 1776 – Americké kolónie vyhlásili nezávislosť.
        4: 1934 – Zomrela fyzička a chemička Marie Curie-Skłodowská.
        4: 2012 – V CERN-e oznámili objav Higgsovho bozónu.
        4: 1954 – Nemecko porazilo vo finále futbalových MS v Berne Maďarsko.
        5: 1687 – Vyšlo Newtonovo dielo Matematické princípy prírodnej filozofie.
        5: 1996 – Narodila sa ovca Dolly, prvý cicavec klonovaný z dospelej bunky.
        5: 1946 – V Paríži predstavili dvojdielne plavky bikiny.
        6: 1415 – V Kostnici upálili Jana Husa.
        6: 1885 – Louis Pasteur úspešne očkoval chlapca proti besnote.
        6: 1957 – John Lennon sa zoznámil s Paulom McCartneym.
        7: 1860 – Narodil sa skladateľ Gustav Mahler.
        7: 1930 – Zomrel Arthur Conan Doyle.
        7: 2005 – Teroristi zaútočili na londýnske metro a autobus.
        8: 1497 – Vasco da Gama vyplával z Lisabonu na cestu do Indie.
        8: 1838 – Narodil sa Ferdinand von Zeppelin, konštruktér vzducholodí.
        8: 2014 – Nemecko porazilo v semifinále futbalových MS Brazíliu 7 : 1.
        9: 1816 – Argentína vyhlásila nezávislosť.
        9: 1877 – Vo Wimbledone sa začal prvý tenisový turnaj.
        9: 2011 – Nezávislosť vyhlásil Južný Sudán.
        10: 1856 – Narodil sa vynálezca Nikola Tesla.
        10: 1871 – Narodil sa spisovateľ Marcel Proust.
        10: 1962 – Vypustili telekomunikačnú družicu Telstar.
        11: 1843 – Na fare v Hlbokom sa Štúr, Hurban a Hodža začali radiť o spisovnej slovenčine.
        11: 1995 – Pri Srebrenici sa začal masaker bosnianskych moslimov.
        11: 2010 – Španielsko sa stalo majstrom sveta vo futbale.
        12: 1876 – Narodil sa básnik Ivan Krasko.
        12: 1817 – Narodil sa spisovateľ Henry David Thoreau.
        12: 1998 – Francúzsko vyhralo domáce futbalové majstrovstvá sveta.
        12: 1904 – Narodil sa básnik Pablo Neruda.
        13: 1793 – Charlotte Cordayová zavraždila Jeana-Paula Marata.
        13: 1878 – Berlínsky kongres prekreslil hranice na Balkáne.
        13: 1985 – Koncerty Live Aid v Londýne a vo Philadelphii vyzbierali peniaze pre Afriku.
        13: 1930 – V Uruguaji sa začali prvé futbalové majstrovstvá sveta.
        14: 1789 – Parížania dobyli Bastilu.
        14: 1865 – Edward Whymper so spoločníkmi prvý vystúpil na Matterhorn.
        14: 1862 – Vo Viedni sa narodil maliar Gustav Klimt.
        14: 2015 – Sonda New Horizons preletela okolo Pluta.
        15: 1410 – Poliaci a Litovci porazili rád nemeckých rytierov pri Grunwalde.
        15: 1099 – Križiaci dobyli Jeruzalem.
        15: 1606 – Narodil sa maliar Rembrandt van Rijn.
        16: 1945 – V Novom Mexiku odpálili prvú atómovú bombu.
        16: 1969 – Apollo 11 odštartovalo na cestu k Mesiacu.
        16: 1950 – Uruguaj porazil v Riu de Janeiro Brazíliu a stal sa majstrom sveta vo futbale.
        17: 1992 – Slovenská národná rada prijala Deklaráciu o zvrchovanosti Slovenskej republiky.
        17: 1918 – Boľševici v Jekaterinburgu zavraždili cársku rodinu.
        17: 1955 – V Kalifornii otvorili prvý Disneyland.
        17: 1945 – Začala sa Postupimská konferencia.
        18: 1918 – Narodil sa Nelson Mandela.
        18: 1817 – Zomrela spisovateľka Jane Austenová.
        18: 1976 – Nadia Comaneciová získala v Montreale prvú desiatku v histórii gymnastiky.
        19: 1870 – Francúzsko vyhlásilo vojnu Prusku.
        19: 1834 – Narodil sa maliar Edgar Degas.
        19: 1900 – V Paríži otvorili prvú linku metra.
        19: 1980 – V Moskve sa začali olympijské hry, ktoré mnohé krajiny bojkotovali.
        20: 1969 – Lunárny modul Apolla 11 pristál na Mesiaci.
        20: 1944 – Atentát na Hitlera vo Vlčom brlohu zlyhal.
        20: 1976 – Sonda Viking 1 pristála na Marse.
        20: 1304 – Narodil sa básnik Francesco Petrarca.
        21: 1969 – Neil Armstrong ako prvý človek vstúpil na povrch Mesiaca.
        21: 1880 – V Košariskách sa narodil Milan Rastislav Štefánik.
        21: 1899 – Narodil sa spisovateľ Ernest Hemingway.
        22: 1933 – Wiley Post dokončil prvý sólový let okolo sveta.
        22: 2011 – Atentátnik zabil v Nórsku 77 ľudí.
        22: 1944 – Konferencia v Bretton Woods vytvorila povojnový menový systém.
        23: 1914 – Rakúsko-Uhorsko dalo Srbsku ultimátum.
        23: 1952 – Dôstojníci v Egypte zvrhli kráľa Farúka.
        23: 2011 – Zomrela speváčka Amy Winehouseová.
        24: 1911 – Hiram Bingham objavil pre svet inské mesto Machu Picchu.
        24: 1802 – Narodil sa spisovateľ Alexandre Dumas starší.
        24: 1969 – Posádka Apolla 11 sa šťastne vrátila na Zem.
        24: 1923 – Lausannská zmluva určila hranice moderného Turecka.
        25: 1909 – Louis Blériot ako prvý preletel lietadlom Lamanšský prieliv.
        25: 1978 – Narodila sa Louise Brownová, prvé dieťa zo skúmavky.
        25: 1943 – Taliansky kráľ zosadil Benita Mussoliniho.
        26: 1856 – Narodil sa dramatik George Bernard Shaw.
        26: 1875 – Narodil sa psychiater Carl Gustav Jung.
        26: 1956 – Egypt znárodnil Suezský prieplav.
        27: 1953 – Prímerím v Panmundžome sa skončili boje kórejskej vojny.
        27: 1952 – Emil Zátopek vyhral v Helsinkách maratón a získal tretie zlato.
        27: 1844 – Zomrel chemik John Dalton.
        28: 1750 – V Lipsku zomrel Johann Sebastian Bach.
        28: 1914 – Rakúsko-Uhorsko vyhlásilo vojnu Srbsku.
        28: 1794 – V Paríži popravili Maximiliena Robespierra.
        28: 1741 – Vo Viedni zomrel skladateľ Antonio Vivaldi.
        29: 1793 – V Mošovciach sa narodil básnik Ján Kollár.
        29: 1890 – Zomrel maliar Vincent van Gogh.
        29: 1958 – Prezident Eisenhower podpísal zákon o vzniku NASA.
        29: 1948 – V Londýne sa začali prvé povojnové olympijské hry.
        30: 1863 – Narodil sa Henry Ford.
        30: 1930 – Uruguaj vyhral prvé majstrovstvá sveta vo futbale.
        30: 1966 – Anglicko sa stalo majstrom sveta vo futbale.
        31: 1886 – V Bayreuthe zomrel skladateľ Franz Liszt.
        31: 1944 – Pri prieskumnom lete zmizol Antoine de Saint-Exupéry.
        31: 1498 – Krištof Kolumbus objavil ostrov Trinidad.
    """,
    8: """
        1: 1845 – Vyšlo prvé číslo Štúrových Slovenskje národňje novini.
        1: 1914 – Nemecko vyhlásilo vojnu Rusku.
        1: 1944 – Vypuklo Varšavské povstanie.
        1: 1774 – Joseph Priestley objavil kyslík.
        2: 1990 – Irak vpadol do Kuvajtu.
        2: 1922 – Zomrel Alexander Graham Bell.
        2: 1934 – Po smrti prezidenta Hindenburga prevzal Hitler všetku moc v Nemecku.
        3: 1492 – Krištof Kolumbus vyplával z prístavu Palos na svoju prvú plavbu.
        3: 1926 – V Bratislave sa začalo pravidelné rozhlasové vysielanie.
        3: 1936 – Jesse Owens vyhral na olympiáde v Berlíne beh na 100 metrov.
        4: 1863 – V Martine založili Maticu slovenskú.
        4: 1875 – Zomrel rozprávkar Hans Christian Andersen.
        4: 1914 – Spojené kráľovstvo vyhlásilo vojnu Nemecku.
        4: 1944 – Gestapo v Amsterdame zatklo Annu Frankovú.
        5: 1930 – Narodil sa astronaut Neil Armstrong.
        5: 1963 – USA, Británia a ZSSR podpísali zmluvu o zákaze jadrových skúšok v atmosfére.
        5: 1850 – Narodil sa spisovateľ Guy de Maupassant.
        6: 1945 – USA zhodili atómovú bombu na Hirošimu.
        6: 1806 – Zanikla Svätá rímska ríša.
        6: 1928 – Narodil sa Andy Warhol, syn prisťahovalcov z Miková.
        6: 1991 – Tim Berners-Lee verejne predstavil projekt World Wide Web.
        7: 1974 – Philippe Petit prešiel po lane medzi vežami Svetového obchodného centra.
        7: 1947 – Plť Kon-Tiki dorazila po 101 dňoch plavby do Polynézie.
        7: 1941 – Zomrel indický básnik Rabíndranáth Thákur.
        8: 1786 – Jacques Balmat a Michel Paccard ako prví vystúpili na Mont Blanc.
        8: 1974 – Richard Nixon oznámil, že odstúpi z funkcie prezidenta.
        8: 2008 – V Pekingu sa začali letné olympijské hry.
        9: 1945 – USA zhodili atómovú bombu na Nagasaki.
        9: 1965 – Singapur sa stal nezávislým štátom.
        9: 1936 – Jesse Owens získal v Berlíne štvrtú zlatú medailu.
        10: 1792 – Povstalci dobyli Tuilerijský palác a zosadili kráľa Ľudovíta XVI.
        10: 1519 – Magellanova výprava vyplávala zo Sevilly.
        10: 1675 – Položili základný kameň hvezdárne v Greenwichi.
        11: 1999 – Úplné zatmenie Slnka pozorovali v strednej Európe.
        11: 1919 – Nemecký prezident podpísal weimarskú ústavu.
        12: 1981 – IBM predstavila osobný počítač IBM PC.
        12: 1827 – Zomrel básnik a maliar William Blake.
        12: 2000 – V Barentsovom mori sa potopila ponorka Kursk.
        13: 1961 – V Berlíne začali stavať múr.
        13: 1899 – Narodil sa režisér Alfred Hitchcock.
        13: 1910 – Zomrela Florence Nightingalová.
        14: 1941 – Roosevelt a Churchill vyhlásili Atlantickú chartu.
        14: 1947 – Pakistan získal nezávislosť.
        14: 1956 – Zomrel dramatik Bertolt Brecht.
        15: 1769 – Na Korzike sa narodil Napoleon Bonaparte.
        15: 1947 – India získala nezávislosť.
        15: 1914 – Otvorili Panamský prieplav.
        15: 1969 – Začal sa hudobný festival Woodstock.
        16: 1977 – Zomrel Elvis Presley.
        16: 1938 – V Ružomberku zomrel Andrej Hlinka.
        16: 2009 – Usain Bolt zabehol v Berlíne 100 metrov za 9,58 sekundy.
        17: 1786 – Zomrel pruský kráľ Fridrich II. Veľký.
        17: 1807 – Fultonov parník Clermont vyplával na prvú plavbu po rieke Hudson.
        17: 1945 – Vyšla Orwellova Zvieracia farma.
        17: 2008 – Michael Phelps získal ôsme zlato na jednej olympiáde.
        18: 1830 – Narodil sa cisár František Jozef I.
        18: 1850 – Zomrel spisovateľ Honoré de Balzac.
        18: 1868 – Pri zatmení Slnka zachytili v jeho spektre stopu neznámeho prvku, hélia.
        19: 1839 – Vo Francúzsku zverejnili vynález fotografie, dagerotypiu.
        19: 1662 – Zomrel Blaise Pascal.
        19: 1991 – V Moskve sa pokúsili o prevrat proti Gorbačovovi.
        20: 1977 – Odštartovala sonda Voyager 2.
        20: 1940 – V Mexiku smrteľne zranili Leva Trockého.
        20: 1991 – Estónsko obnovilo nezávislosť.
        21: 1968 – Vojská Varšavskej zmluvy obsadili Československo.
        21: 1911 – Z parížskeho Louvru ukradli Monu Lisu.
        21: 1959 – Havaj sa stal 50. štátom USA.
        22: 1864 – Dvanásť štátov podpísalo prvý Ženevský dohovor.
        22: 1485 – Bitka pri Bosworthe ukončila vojnu ruží.
        22: 1862 – Narodil sa skladateľ Claude Debussy.
        23: 1939 – Ribbentrop a Molotov podpísali nemecko-sovietsky pakt o neútočení.
        23: 1305 – V Londýne popravili škótskeho vlastenca Williama Wallacea.
        23: 1989 – Dva milióny ľudí vytvorili živú reťaz naprieč Pobaltím.
        24: 1572 – V Paríži sa začal Bartolomejský masaker hugenotov.
        24: 2006 – Astronómovia preradili Pluto medzi trpasličie planéty.
        24: 1991 – Ukrajina vyhlásila nezávislosť.
        25: 1944 – Spojenci oslobodili Paríž.
        25: 1914 – Štefan Banič získal americký patent na padák.
        25: 1900 – Zomrel filozof Friedrich Nietzsche.
        25: 1867 – Zomrel fyzik Michael Faraday.
        26: 1789 – Francúzske národné zhromaždenie prijalo Deklaráciu práv človeka a občana.
        26: 1910 – Narodila sa Matka Tereza.
        26: 1743 – Narodil sa chemik Antoine Lavoisier.
        27: 1883 – Výbuch sopky Krakatoa bolo počuť na tisíce kilometrov.
        27: 1859 – Edwin Drake narazil v Pensylvánii na ropu.
        27: 1939 – Vzlietlo prvé prúdové lietadlo Heinkel He 178.
        27: 1770 – Narodil sa filozof Georg Wilhelm Friedrich Hegel.
        28: 1963 – Martin Luther King predniesol vo Washingtone prejav Mám sen.
        28: 1749 – Vo Frankfurte nad Mohanom sa narodil Johann Wolfgang Goethe.
        28: 430 – Zomrel filozof a teológ Augustín z Hippo.
        29: 1944 – Vypuklo Slovenské národné povstanie.
        29: 1526 – Turci porazili uhorské vojsko v bitke pri Moháči.
        29: 1949 – Sovietsky zväz odpálil prvú atómovú bombu.
        30: 1797 – Narodila sa Mary Shelleyová, autorka Frankensteina.
        30: 1871 – Narodil sa fyzik Ernest Rutherford.
        30: 1963 – Začala fungovať horúca linka medzi Moskvou a Washingtonom.
        31: 1997 – V Paríži zahynula pri autonehode princezná Diana.
        31: 1980 – Dohoda v Gdansku priznala poľským robotníkom právo na nezávislé odbory.
        31: 1867 – Zomrel básnik Charles Baudelaire.
    """,
    9: """
        1: 1939 – Útokom Nemecka na Poľsko sa začala druhá svetová vojna.
        1: 1992 – Slovenská národná rada prijala Ústavu Slovenskej republiky.
        1: 1715 – Zomrel francúzsky kráľ Ľudovít XIV.
        1: 1985 – Výprava Roberta Ballarda našla vrak Titanicu.
        1: 1972 – Bobby Fischer sa stal majstrom sveta v šachu.
        2: 1945 – Podpísaním kapitulácie Japonska sa skončila druhá svetová vojna.
        2: 1666 – V Londýne vypukol Veľký požiar.
        2: 1973 – Zomrel J. R. R. Tolkien.
        3: 1783 – Parížskym mierom uznala Británia nezávislosť USA.
        3: 1939 – Británia a Francúzsko vyhlásili vojnu Nemecku.
        3: 1658 – Zomrel Oliver Cromwell.
        4: 1998 – Larry Page a Sergey Brin založili firmu Google.
        4: 1824 – Narodil sa skladateľ Anton Bruckner.
        4: 1888 – George Eastman získal patent na fotoaparát Kodak.
        5: 1997 – V Kalkate zomrela Matka Tereza.
        5: 1977 – Odštartovala sonda Voyager 1.
        5: 1972 – Teroristi prepadli izraelskú výpravu na olympiáde v Mníchove.
        5: 1946 – Narodil sa spevák Freddie Mercury.
        6: 1522 – Loď Victoria sa vrátila do Španielska po prvom oboplávaní Zeme.
        6: 1766 – Narodil sa chemik John Dalton.
        6: 2007 – Zomrel tenorista Luciano Pavarotti.
        7: 1533 – Narodila sa anglická kráľovná Alžbeta I.
        7: 1822 – Brazília vyhlásila nezávislosť od Portugalska.
        7: 1940 – Nemecké letectvo začalo bombardovať Londýn.
        8: 1841 – Narodil sa skladateľ Antonín Dvořák.
        8: 1563 – Maximilián bol ako prvý uhorský kráľ korunovaný v Bratislave.
        8: 1504 – Vo Florencii odhalili Michelangelovu sochu Dávida.
        8: 1966 – Televízia odvysielala prvý diel seriálu Star Trek.
        9: 1828 – Narodil sa spisovateľ Lev Nikolajevič Tolstoj.
        9: 1976 – Zomrel čínsky vodca Mao Ce-tung.
        9: 1087 – Zomrel anglický kráľ Viliam Dobyvateľ.
        9: 1947 – V počítači Mark II našli moľu, prvý doslovný počítačový „bug“.
        10: 1898 – V Ženeve zavraždili cisárovnú Alžbetu, zvanú Sisi.
        10: 2008 – Veľkým hadrónovým urýchľovačom v CERN-e prvýkrát prešiel zväzok protónov.
        10: 1919 – Zmluvou zo Saint-Germain uznalo Rakúsko vznik Československa.
        11: 2001 – Teroristi zaútočili na New York a Washington.
        11: 1973 – Vojenský prevrat v Čile zvrhol prezidenta Salvadora Allendeho.
        11: 1297 – William Wallace porazil Angličanov pri Stirlingu.
        12: 1683 – Spojené vojská porazili Turkov pri Viedni.
        12: 1940 – Štyria chlapci objavili jaskyňu Lascaux s pravekými maľbami.
        12: 1962 – John F. Kennedy predniesol prejav o ceste na Mesiac.
        13: 1759 – Britská armáda porazila Francúzov pri Quebecu.
        13: 1916 – Narodil sa spisovateľ Roald Dahl.
        13: 1819 – Narodila sa klaviristka Clara Schumannová.
        14: 1937 – Zomrel Tomáš Garrigue Masaryk.
        14: 1812 – Napoleon vstúpil do Moskvy.
        14: 1769 – Narodil sa prírodovedec Alexander von Humboldt.
        15: 1830 – Otvorili železnicu z Liverpoolu do Manchestru.
        15: 1890 – Narodila sa spisovateľka Agatha Christie.
        15: 1916 – V bitke na Somme prvýkrát nasadili tanky.
        15: 2008 – Zbankrotovala banka Lehman Brothers.
        16: 1810 – Výzvou kňaza Hidalga sa začal mexický boj za nezávislosť.
        16: 1987 – Podpísali Montrealský protokol na ochranu ozónovej vrstvy.
        16: 1977 – Zomrela speváčka Maria Callasová.
        17: 1787 – Vo Filadelfii podpísali ústavu USA.
        17: 1939 – Sovietske vojská vtrhli do Poľska.
        17: 1978 – Egypt a Izrael uzavreli dohody v Camp Davide.
        18: 1783 – Zomrel matematik Leonhard Euler.
        18: 1970 – Zomrel gitarista Jimi Hendrix.
        18: 1851 – Vyšlo prvé číslo denníka The New York Times.
        19: 1848 – Slovenská národná rada na Myjave vyhlásila odtrhnutie od maďarskej vlády.
        19: 1991 – V Ötztalských Alpách našli ľadového muža Ötziho.
        19: 1893 – Nový Zéland ako prvý štát priznal ženám volebné právo.
        20: 1746 – Vo Vrbovom sa narodil cestovateľ Móric Beňovský.
        20: 1792 – Francúzski revolucionári zvíťazili pri Valmy.
        20: 1870 – Talianske vojská obsadili Rím.
        21: 1888 – Narodil sa maliar Martin Benka.
        21: 1866 – Narodil sa spisovateľ Herbert George Wells.
        21: 1792 – Vo Francúzsku zrušili monarchiu.
        22: 1791 – Narodil sa fyzik Michael Faraday.
        22: 1811 – Narodil sa Michal Miloslav Hodža, spolutvorca spisovnej slovenčiny.
        22: 1980 – Irak napadol Irán.
        23: 1846 – Johann Galle objavil planétu Neptún.
        23: 1939 – V Londýne zomrel Sigmund Freud.
        23: 1889 – V Kjóte založili firmu Nintendo.
        24: 1896 – Narodil sa spisovateľ Francis Scott Fitzgerald.
        24: 1852 – Henri Giffard vzlietol s prvou riaditeľnou vzducholoďou.
        24: 1948 – Vznikla automobilka Honda.
        25: 1513 – Španielsky dobyvateľ Balboa ako prvý Európan uzrel z Ameriky Tichý oceán.
        25: 1555 – Augsburský náboženský mier uznal v ríši luteránstvo.
        25: 1906 – Narodil sa skladateľ Dmitrij Šostakovič.
        26: 1580 – Francis Drake sa vrátil z plavby okolo sveta.
        26: 1888 – Narodil sa básnik Thomas Stearns Eliot.
        26: 1945 – V New Yorku zomrel skladateľ Béla Bartók.
        26: 1983 – Stanislav Petrov vyhodnotil hlásenie o jadrovom útoku ako planý poplach.
        27: 1825 – Medzi Stocktonom a Darlingtonom začala premávať prvá verejná parná železnica.
        27: 1864 – V Černovej sa narodil Andrej Hlinka.
        27: 2015 – Peter Sagan sa v Richmonde stal majstrom sveta v cestnej cyklistike.
        27: 1822 – Champollion oznámil rozlúštenie egyptských hieroglyfov.
        28: 1895 – Zomrel Louis Pasteur.
        28: 1928 – Alexander Fleming objavil penicilín.
        28: 1066 – Viliam Dobyvateľ sa vylodil v Anglicku.
        29: 1938 – V Mníchove rokovali veľmoci o odstúpení československého pohraničia.
        29: 1954 – Vznikla Európska organizácia pre jadrový výskum CERN.
        29: 1901 – Narodil sa fyzik Enrico Fermi.
        30: 1791 – Vo Viedni mala premiéru Mozartova opera Čarovná flauta.
        30: 1955 – Pri autonehode zahynul herec James Dean.
        30: 1938 – Chamberlain sa vrátil z Mníchova so slovami o mieri pre našu dobu.
    """,
    10: """
        1: 1949 – Mao Ce-tung vyhlásil Čínsku ľudovú republiku.
        1: 1908 – Na trh prišiel automobil Ford T.
        1: 1946 – Norimberský tribunál vyniesol rozsudky nad nacistickými vodcami.
        2: 1869 – Narodil sa Mahátma Gándhí.
        2: 1867 – Narodila sa spisovateľka Božena Slančíková-Timrava.
        2: 1187 – Saladin dobyl Jeruzalem.
        2: 1950 – Vyšiel prvý komiks Peanuts.
        3: 1990 – Zjednotilo sa Nemecko.
        3: 1762 – Narodil sa jazykovedec Anton Bernolák.
        3: 1942 – Nemci úspešne vypustili raketu V-2.
        4: 1957 – Sovietsky zväz vypustil Sputnik 1, prvú umelú družicu Zeme.
        4: 1582 – Po tomto dni nasledoval v katolíckych krajinách rovno 15. október.
        4: 1669 – Zomrel maliar Rembrandt van Rijn.
        5: 1962 – Do kín prišiel prvý film o Jamesovi Bondovi.
        5: 2011 – Zomrel Steve Jobs.
        5: 1910 – Portugalsko sa stalo republikou.
        6: 1944 – Prvý československý armádny zbor vstúpil v Dukelskom priesmyku na územie vlasti.
        6: 1938 – V Žiline vyhlásili autonómiu Slovenska.
        6: 1927 – Premiéru mal Jazzový spevák, prvý celovečerný film s hovoreným slovom.
        7: 1571 – Kresťanské loďstvo porazilo Turkov pri Lepante.
        7: 1849 – Zomrel spisovateľ Edgar Allan Poe.
        7: 1885 – Narodil sa fyzik Niels Bohr.
        8: 1871 – Vypukol veľký požiar Chicaga.
        8: 1912 – Čierna Hora vyhlásila vojnu Turecku, začala sa prvá balkánska vojna.
        9: 1967 – V Bolívii popravili Ernesta Che Guevaru.
        9: 1940 – Narodil sa John Lennon.
        9: 1874 – Vznikla Svetová poštová únia.
        10: 1911 – Povstaním vo Wu-čchangu sa začala revolúcia v Číne.
        10: 1846 – William Lassell objavil Triton, mesiac Neptúna.
        10: 1964 – V Tokiu sa začali olympijské hry.
        11: 1962 – Pápež Ján XXIII. otvoril Druhý vatikánsky koncil.
        11: 1963 – Zomrela šansoniérka Édith Piaf.
        11: 1968 – Odštartovalo Apollo 7, prvá pilotovaná misia programu Apollo.
        12: 1492 – Krištof Kolumbus sa vylodil na Bahamách.
        12: 1810 – Svadbou bavorského korunného princa sa začala tradícia Oktoberfestu.
        12: 1935 – Narodil sa tenorista Luciano Pavarotti.
        13: 1307 – Vo Francúzsku pozatýkali templárov.
        13: 1884 – Medzinárodná konferencia odporučila greenwichský poludník ako nultý poludník.
        13: 1925 – Narodila sa Margaret Thatcherová.
        14: 1066 – Viliam Dobyvateľ zvíťazil v bitke pri Hastingse.
        14: 1947 – Chuck Yeager ako prvý prekonal v lietadle rýchlosť zvuku.
        14: 2012 – Felix Baumgartner zoskočil padákom zo stratosféry.
        14: 1926 – Vyšla kniha Macko Pú.
        15: 1844 – Narodil sa filozof Friedrich Nietzsche.
        15: 1582 – V katolíckych krajinách začal platiť gregoriánsky kalendár.
        15: 1917 – Francúzi popravili tanečnicu Matu Hari za špionáž.
        16: 1978 – Karola Wojtyłu zvolili za pápeža.
        16: 1793 – V Paríži popravili kráľovnú Máriu Antoinettu.
        16: 1846 – V Bostone prvýkrát verejne operovali pacienta v éterovej narkóze.
        16: 1854 – Narodil sa spisovateľ Oscar Wilde.
        17: 1849 – V Paríži zomrel Fryderyk Chopin.
        17: 1777 – Britská armáda kapitulovala pri Saratoge.
        17: 1933 – Albert Einstein pricestoval ako emigrant do USA.
        18: 1867 – USA prevzali Aljašku od Ruska.
        18: 1931 – Zomrel Thomas Alva Edison.
        18: 1874 – Narodil sa spisovateľ Jozef Gregor Tajovský.
        18: 1968 – Bob Beamon skočil v Mexiku do diaľky 890 centimetrov.
        19: 1781 – Kapitulácia Britov pri Yorktowne rozhodla vojnu za nezávislosť USA.
        19: 1812 – Napoleonova armáda začala ústup z Moskvy.
        19: 1987 – Na Čierny pondelok sa prepadli akcie na svetových burzách.
        20: 1973 – Kráľovná Alžbeta II. otvorila Operu v Sydney.
        20: 1854 – Narodil sa básnik Arthur Rimbaud.
        20: 1632 – Narodil sa architekt Christopher Wren.
        21: 1805 – Britské loďstvo admirála Nelsona zvíťazilo pri Trafalgare.
        21: 1833 – Narodil sa Alfred Nobel.
        21: 1959 – V New Yorku otvorili Guggenheimovo múzeum.
        22: 1811 – Narodil sa skladateľ Franz Liszt.
        22: 1797 – André-Jacques Garnerin zoskočil s padákom z balóna.
        22: 1962 – John F. Kennedy oznámil námornú blokádu Kuby.
        22: 1915 – V Clevelande podpísali dohodu Čechov a Slovákov o spoločnom štáte.
        23: 1956 – V Budapešti vypuklo protikomunistické povstanie.
        23: 2001 – Apple predstavil hudobný prehrávač iPod.
        23: 1942 – Začala sa druhá bitka pri El Alameine.
        24: 1945 – Vznikla Organizácia Spojených národov.
        24: 1648 – Vestfálsky mier ukončil tridsaťročnú vojnu.
        24: 1929 – Krachom na newyorskej burze sa začala veľká hospodárska kríza.
        24: 2003 – Concorde uskutočnil posledný pravidelný let.
        25: 1415 – Angličania porazili Francúzov v bitke pri Azincourte.
        25: 1881 – Narodil sa Pablo Picasso.
        25: 1825 – Narodil sa Johann Strauss mladší, kráľ valčíka.
        25: 1838 – Narodil sa skladateľ Georges Bizet.
        26: 1863 – V Londýne založili Anglický futbalový zväz.
        26: 1955 – Rakúsko vyhlásilo trvalú neutralitu.
        26: 1881 – V Tombstone sa odohrala prestrelka pri O.K. Corral.
        27: 1907 – V Černovej strieľali žandári do ľudí, zahynulo pätnásť z nich.
        27: 1944 – Nemecké vojská obsadili Banskú Bystricu, centrum povstania.
        27: 1904 – V New Yorku začalo premávať metro.
        27: 1782 – Narodil sa taliansky huslista a skladateľ Paganini.
        28: 1918 – Vznikla Československá republika.
        28: 1815 – V Uhrovci sa narodil Ľudovít Štúr.
        28: 1886 – V New Yorku odhalili Sochu slobody.
        28: 1955 – Narodil sa Bill Gates.
        29: 1929 – Na Čierny utorok sa zrútila newyorská burza.
        29: 1923 – Mustafa Kemal vyhlásil Tureckú republiku.
        29: 1969 – Sieťou ARPANET prešla prvá správa medzi dvoma počítačmi.
        30: 1918 – V Martine prijali Deklaráciu slovenského národa.
        30: 1938 – Orson Welles odvysielal v rozhlase hru Vojna svetov.
        30: 1968 – Na Bratislavskom hrade podpísali zákon o československej federácii.
        30: 1974 – Muhammad Ali porazil v Kinshase Georgea Foremana.
        31: 1517 – Martin Luther zverejnil 95 téz.
        31: 1984 – V Dillí zavraždili premiérku Indiru Gándhíovú.
        31: 1795 – Narodil sa básnik John Keats.
    """,
    11: """
        1: 1755 – Zemetrasenie a cunami zničili Lisabon.
        1: 1993 – Nadobudnutím platnosti Maastrichtskej zmluvy vznikla Európska únia.
        1: 1512 – Verejnosti sprístupnili Michelangelove fresky na strope Sixtínskej kaplnky.
        2: 1938 – Viedenskou arbitrážou pripadlo južné Slovensko Maďarsku.
        2: 1917 – Balfourova deklarácia podporila vznik židovskej domoviny v Palestíne.
        2: 1936 – BBC začala pravidelne vysielať televíziu.
        2: 1755 – Narodila sa francúzska kráľovná Mária Antoinetta.
        3: 1957 – Sputnik 2 vyniesol do vesmíru psíka Lajku.
        3: 1918 – Rakúsko-Uhorsko podpísalo prímerie s Dohodou.
        3: 1903 – Panama vyhlásila nezávislosť od Kolumbie.
        4: 1922 – Howard Carter objavil vchod do Tutanchamónovej hrobky.
        4: 1847 – Zomrel skladateľ Felix Mendelssohn-Bartholdy.
        4: 1995 – V Tel Avive zavraždili izraelského premiéra Jicchaka Rabina.
        5: 1605 – V Londýne odhalili Prachové sprisahanie proti kráľovi.
        5: 1879 – Zomrel fyzik James Clerk Maxwell.
        6: 1893 – V Petrohrade zomrel skladateľ Piotr Iľjič Čajkovskij.
        6: 1860 – Abrahama Lincolna zvolili za prezidenta USA.
        6: 1869 – V USA sa odohral prvý zápas univerzitného amerického futbalu.
        7: 1867 – Vo Varšave sa narodila Marie Curie-Skłodowská.
        7: 1917 – V Petrohrade sa začala Októbrová revolúcia.
        7: 1913 – Narodil sa spisovateľ Albert Camus.
        7: 1992 – Zomrel Alexander Dubček.
        8: 1895 – Wilhelm Conrad Röntgen objavil lúče X.
        8: 1620 – Bitka na Bielej hore ukončila české stavovské povstanie.
        8: 1921 – V Dolnom Kubíne zomrel Pavol Országh Hviezdoslav.
        9: 1989 – Padol Berlínsky múr.
        9: 1938 – Nacisti v Nemecku rozpútali Krištáľovú noc.
        9: 1918 – V Berlíne vyhlásili republiku.
        9: 1985 – Garri Kasparov sa stal majstrom sveta v šachu.
        10: 1483 – V Eislebene sa narodil Martin Luther.
        10: 1759 – Narodil sa básnik Friedrich Schiller.
        10: 1928 – Narodil sa skladateľ Ennio Morricone.
        11: 1918 – Podpísaním prímeria s Nemeckom sa skončila prvá svetová vojna.
        11: 1821 – V Moskve sa narodil Fiodor Michajlovič Dostojevskij.
        11: 1918 – Poľsko obnovilo nezávislosť.
        12: 1840 – Narodil sa sochár Auguste Rodin.
        12: 2014 – Modul Philae pristál na kométe.
        12: 1990 – Tim Berners-Lee predložil návrh systému World Wide Web.
        13: 1850 – Narodil sa Robert Louis Stevenson, autor Ostrova pokladov.
        13: 1868 – Zomrel skladateľ Gioachino Rossini.
        13: 1985 – Erupcia sopky Nevado del Ruiz zničila kolumbijské mesto Armero.
        14: 1840 – Narodil sa maliar Claude Monet.
        14: 1778 – V Bratislave sa narodil skladateľ Johann Nepomuk Hummel.
        14: 1889 – Novinárka Nellie Bly sa vydala na cestu okolo sveta.
        14: 1851 – V USA vyšiel román Moby Dick.
        15: 1630 – Zomrel astronóm Johannes Kepler.
        15: 1738 – Narodil sa astronóm William Herschel.
        15: 1988 – Sovietsky raketoplán Buran uskutočnil svoj jediný let, bez posádky.
        16: 1989 – Bratislavskí študenti vyšli do ulíc deň pred pražskou manifestáciou.
        16: 1945 – V Londýne založili UNESCO.
        16: 1974 – Rádioteleskop Arecibo vyslal do vesmíru posolstvo ľudstva.
        17: 1989 – Zásah polície proti študentom v Prahe odštartoval Nežnú revolúciu.
        17: 1939 – Nacisti zatvorili české vysoké školy.
        17: 1869 – Otvorili Suezský prieplav.
        18: 1928 – Premietli kreslený film Parník Willie s Mickeym Mousom.
        18: 1922 – Zomrel spisovateľ Marcel Proust.
        18: 1918 – Lotyšsko vyhlásilo nezávislosť.
        19: 1863 – Abraham Lincoln predniesol Gettysburský prejav.
        19: 1828 – Vo Viedni zomrel Franz Schubert.
        19: 2004 – Veterná smršť zničila veľkú časť lesov vo Vysokých Tatrách.
        19: 1969 – Pelé strelil tisíci gól svojej kariéry.
        20: 1945 – V Norimbergu sa začal proces s nacistickými vojnovými zločincami.
        20: 1910 – Zomrel Lev Nikolajevič Tolstoj.
        20: 1998 – Vypustili Zarju, prvý modul Medzinárodnej vesmírnej stanice.
        20: 1989 – OSN prijala Dohovor o právach dieťaťa.
        21: 1694 – V Paríži sa narodil filozof Voltaire.
        21: 1783 – V Paríži sa uskutočnil prvý let ľudí v balóne.
        21: 1877 – Thomas Edison oznámil vynález fonografu.
        22: 1963 – V Dallase zavraždili prezidenta Johna F. Kennedyho.
        22: 1890 – Narodil sa Charles de Gaulle.
        22: 2005 – Angela Merkelová sa stala prvou nemeckou kancelárkou.
        23: 1963 – BBC odvysielala prvý diel seriálu Doctor Who.
        23: 1936 – Vyšlo prvé číslo obrazového časopisu Life.
        24: 1859 – Vyšlo Darwinovo dielo O pôvode druhov.
        24: 1632 – Narodil sa filozof Baruch Spinoza.
        24: 1974 – V Etiópii našli kostru predchodcu človeka nazvanú Lucy.
        24: 1864 – Narodil sa maliar Henri de Toulouse-Lautrec.
        25: 1992 – Federálne zhromaždenie schválilo zákon o zániku Česko-Slovenska.
        25: 1844 – Narodil sa Carl Benz, priekopník automobilu.
        25: 1952 – V Londýne mala premiéru hra Agathy Christie Pasca na myši.
        26: 1922 – Howard Carter a lord Carnarvon nahliadli do Tutanchamónovej hrobky.
        26: 1942 – Premiéru mal film Casablanca.
        26: 1857 – Narodil sa jazykovedec Ferdinand de Saussure.
        27: 1921 – V Uhrovci sa narodil Alexander Dubček.
        27: 1095 – Pápež Urban II. vyzval na prvú križiacku výpravu.
        27: 1895 – Alfred Nobel podpísal závet, ktorým založil Nobelove ceny.
        27: 1701 – Narodil sa astronóm Anders Celsius.
        27: 1989 – V Československu sa konal generálny štrajk.
        28: 1943 – Začala sa Teheránska konferencia.
        28: 1820 – Narodil sa Friedrich Engels.
        28: 1912 – Albánsko vyhlásilo nezávislosť.
        28: 1757 – Narodil sa básnik William Blake.
        29: 1780 – Vo Viedni zomrela Mária Terézia.
        29: 1947 – Valné zhromaždenie OSN schválilo rozdelenie Palestíny.
        29: 1989 – Federálne zhromaždenie vypustilo z ústavy vedúcu úlohu KSČ.
        29: 1898 – Narodil sa spisovateľ Clive Staples Lewis.
        30: 1835 – Narodil sa spisovateľ Mark Twain.
        30: 1874 – Narodil sa Winston Churchill.
        30: 1872 – Škótsko a Anglicko odohrali prvý medzinárodný futbalový zápas.
        30: 1900 – V Paríži zomrel spisovateľ Oscar Wilde.
    """,
    12: """
        1: 1955 – Rosa Parksová odmietla uvoľniť miesto v autobuse bielemu cestujúcemu.
        1: 1990 – Robotníci prerazili tunel pod Lamanšským prielivom.
        1: 1959 – Dvanásť štátov podpísalo Zmluvu o Antarktíde.
        2: 1805 – Napoleon zvíťazil v bitke pri Slavkove.
        2: 1804 – Napoleon sa v Paríži korunoval za cisára.
        2: 1942 – V Chicagu spustili prvú riadenú jadrovú reťazovú reakciu.
        3: 1967 – Christiaan Barnard uskutočnil prvú transplantáciu srdca.
        3: 1992 – Odoslali prvú SMS správu.
        3: 1857 – Narodil sa spisovateľ Joseph Conrad.
        4: 1875 – Narodil sa básnik Rainer Maria Rilke.
        4: 1642 – Zomrel kardinál Richelieu.
        4: 1791 – Vyšlo prvé číslo britských nedeľných novín The Observer.
        5: 1791 – Vo Viedni zomrel Wolfgang Amadeus Mozart.
        5: 1901 – Narodil sa Walt Disney.
        5: 2013 – Zomrel Nelson Mandela.
        5: 1933 – V USA sa skončila prohibícia.
        6: 1917 – Fínsko vyhlásilo nezávislosť.
        6: 1921 – Anglicko-írska zmluva viedla k vzniku Írskeho slobodného štátu.
        6: 1882 – Astronómovia pozorovali prechod Venuše popred Slnko.
        7: 1941 – Japonsko zaútočilo na Pearl Harbor.
        7: 1972 – Posádka Apolla 17 odfotila Zem ako modrú guľu.
        7: 1988 – Zemetrasenie zničilo arménske mesto Spitak.
        7: 1598 – Narodil sa sochár Gian Lorenzo Bernini.
        8: 1980 – V New Yorku zastrelili Johna Lennona.
        8: 1991 – Lídri Ruska, Ukrajiny a Bieloruska sa dohodli na zániku ZSSR.
        8: 1865 – Narodil sa skladateľ Jean Sibelius.
        8: 1987 – Reagan a Gorbačov podpísali zmluvu o likvidácii rakiet stredného doletu.
        9: 1608 – Narodil sa básnik John Milton.
        9: 1979 – Vedci potvrdili, že kiahne boli vykorenené.
        9: 1968 – Douglas Engelbart predviedol počítačovú myš.
        10: 1901 – V Štokholme udelili prvé Nobelove ceny.
        10: 1896 – Zomrel Alfred Nobel.
        10: 1948 – OSN prijala Všeobecnú deklaráciu ľudských práv.
        10: 1928 – Narodil sa básnik Milan Rúfus.
        10: 1815 – Narodila sa matematička Ada Lovelaceová.
        11: 1803 – Narodil sa skladateľ Hector Berlioz.
        11: 1843 – Narodil sa lekár Robert Koch.
        11: 1946 – Vznikol Detský fond OSN UNICEF.
        11: 1997 – Prijali Kjótsky protokol o znižovaní emisií skleníkových plynov.
        12: 1901 – Guglielmo Marconi prijal prvý rádiový signál cez Atlantik.
        12: 1821 – Narodil sa spisovateľ Gustave Flaubert.
        12: 2015 – Svet sa v Paríži dohodol na obmedzení klimatických zmien.
        12: 1863 – Narodil sa maliar Edvard Munch.
        13: 2002 – V Kodani sa skončili prístupové rokovania Slovenska s Európskou úniou.
        13: 1642 – Abel Tasman ako prvý Európan uzrel Nový Zéland.
        13: 1545 – Začal sa Tridentský koncil.
        14: 1911 – Roald Amundsen ako prvý dosiahol južný pól.
        14: 1799 – Zomrel George Washington.
        14: 1900 – Max Planck predstavil kvantovú teóriu.
        14: 1546 – Narodil sa astronóm Tycho Brahe.
        15: 1832 – Narodil sa Gustave Eiffel.
        15: 1966 – Zomrel Walt Disney.
        15: 1859 – Narodil sa Ludwik Zamenhof, tvorca esperanta.
        16: 1773 – Kolonisti vysypali do bostonského prístavu náklad čaju.
        16: 1775 – Narodila sa spisovateľka Jane Austenová.
        16: 1944 – Nemecko začalo ofenzívu v Ardenách.
        17: 1903 – Bratia Wrightovci uskutočnili prvý riadený let motorového lietadla.
        17: 1770 – V Bonne pokrstili Ludwiga van Beethovena.
        17: 2010 – Sebaupálenie tuniského predavača odštartovalo arabskú jar.
        18: 1865 – Dodatkom k ústave zrušili v USA otroctvo.
        18: 1737 – Zomrel husliar Antonio Stradivari.
        18: 1892 – V Petrohrade mal premiéru Čajkovského balet Luskáčik.
        18: 1946 – Narodil sa režisér Steven Spielberg.
        19: 1843 – Vyšla Dickensova Vianočná koleda.
        19: 1972 – Apollo 17 sa vrátilo na Zem, naposledy z Mesiaca.
        19: 1848 – Zomrela spisovateľka Emily Brontëová.
        20: 1803 – USA prevzali Louisianu od Francúzska.
        20: 1951 – Jadrový reaktor v Idahu prvýkrát vyrobil elektrinu.
        20: 1999 – Macao sa vrátilo pod správu Číny.
        21: 2007 – Slovensko vstúpilo do schengenského priestoru.
        21: 1968 – Odštartovalo Apollo 8, prvý let ľudí k Mesiacu.
        21: 1891 – V Springfielde sa odohral prvý basketbalový zápas.
        21: 1937 – Premiéru mal Disneyho film Snehulienka a sedem trpaslíkov.
        22: 1989 – Rumunský diktátor Ceaušescu utiekol z Bukurešti.
        22: 1858 – Narodil sa skladateľ Giacomo Puccini.
        22: 1989 – Otvorili Brandenburskú bránu.
        23: 1947 – V Bellových laboratóriách predviedli prvý tranzistor.
        23: 1888 – Vincent van Gogh si odrezal časť ucha.
        23: 1790 – Narodil sa Jean-François Champollion, luštiteľ hieroglyfov.
        24: 1968 – Apollo 8 obletelo Mesiac a posádka odfotila východ Zeme.
        24: 1818 – V Oberndorfe prvýkrát zaznela pieseň Tichá noc.
        24: 1814 – Gentskou zmluvou sa skončila vojna medzi USA a Britániou.
        25: 800 – Pápež korunoval Karola Veľkého za cisára.
        25: 1991 – Michail Gorbačov odstúpil z funkcie prezidenta ZSSR.
        25: 1977 – Zomrel Charlie Chaplin.
        26: 2004 – Zemetrasenie a cunami v Indickom oceáne zabili vyše 200-tisíc ľudí.
        26: 1805 – V Bratislave podpísali mier medzi Francúzskom a Rakúskom.
        26: 1898 – Manželia Curieovci oznámili objav rádia.
        26: 1791 – Narodil sa matematik Charles Babbage.
        27: 1571 – Narodil sa astronóm Johannes Kepler.
        27: 1822 – Narodil sa Louis Pasteur.
        27: 1831 – Charles Darwin vyplával na lodi Beagle na cestu okolo sveta.
        28: 1895 – V Paríži sa konalo prvé verejné platené premietanie filmov.
        28: 1908 – Zemetrasenie zničilo sicílske mesto Messina.
        28: 1065 – Vysvätili Westminsterské opátstvo.
        29: 1989 – Václava Havla zvolili za prezidenta Československa.
        29: 1170 – V Canterbury zavraždili arcibiskupa Thomasa Becketa.
        29: 1890 – Americkí vojaci pri Wounded Knee zmasakrovali Lakotov.
        30: 1922 – Vznikol Zväz sovietskych socialistických republík.
        30: 1865 – Narodil sa spisovateľ Rudyard Kipling.
        30: 1947 – Rumunského kráľa Michala I. prinútili abdikovať.
        31: 1992 – O polnoci zanikla Česká a Slovenská Federatívna Republika.
        31: 1999 – Boris Jeľcin odstúpil a vedením Ruska poveril Vladimira Putina.
        31: 1999 – USA odovzdali Panamský prieplav Panamskej republike.
        31: 1869 – Narodil sa maliar Henri Matisse.
        31: 1600 – Alžbeta I. udelila výsadu Východoindickej spoločnosti.
    """,
}

# Counted as in a leap year: 29 February has its key too.
MONTH_LENGTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]

# The window shows the text in a small box; longer sentences would not fit.
MAX_EVENT_LENGTH = 120
# The program's INI reader hands back at most this many characters of a value.
MAX_VALUE_LENGTH = 2047

EVENT_FORM = re.compile(r"(\d{3,4}) – \S")


def fail(message):
    sys.exit(f"make_udalosti.py: {message}")


def is_leap(year):
    # Every year divisible by four was a leap year before the Gregorian calendar.
    return year % 4 == 0 and (year < 1583 or year % 100 != 0 or year % 400 == 0)


def check_event(where, text):
    if ";" in text or "\r" in text or "\n" in text:
        fail(f"{where}: an event holds a semicolon or a line break: {text!r}")
    if text != text.strip() or "  " in text:
        fail(f"{where}: stray blanks in {text!r}")
    match = EVENT_FORM.match(text)
    if not match:
        fail(f"{where}: an event must begin with its year and an en dash: {text!r}")
    try:
        text.encode("cp1250")
    except UnicodeEncodeError:
        fail(f"{where}: code page 1250 cannot hold a letter of {text!r}")
    if not text.endswith((".", "!")):
        fail(f"{where}: an event is one sentence ending in a full stop: {text!r}")
    if len(text) > MAX_EVENT_LENGTH:
        fail(f"{where}: {len(text)} characters, more than {MAX_EVENT_LENGTH}: {text!r}")
    return int(match.group(1))


def days():
    """[(key, [event, ...])] in calendar order; checks every day of every month once."""
    result = []
    for month in range(1, 13):
        events = {}
        for line in EVENTS[month].strip().splitlines():
            day, sep, text = line.strip().partition(": ")
            if not sep or not day.isdigit():
                fail(f"month {month}: not a 'day: event' line: {line.strip()!r}")
            events.setdefault(int(day), []).append(text)
        if sorted(events) != list(range(1, MONTH_LENGTHS[month - 1] + 1)):
            fail(f"month {month} does not list each of its days")
        for day in sorted(events):
            key = f"{day}.{month}"
            texts = events[day]
            if len(set(texts)) != len(texts):
                fail(f"{key}: an event is listed twice")
            for text in texts:
                year = check_event(key, text)
                if key == "29.2" and not is_leap(year):
                    fail(f"29.2: {year} was no leap year: {text!r}")
            result.append((key, texts))
    return result


def main():
    items = days()
    if len(items) != 366 or len({key for key, _ in items}) != 366:
        fail("the file needs one key for each of the 366 days")
    lines = ["[udalosti]"]
    for key, texts in items:
        value = "".join(text + ";" for text in texts)
        if len(value) > MAX_VALUE_LENGTH:
            fail(f"{key}: the value is longer than the reader returns")
        lines.append(f"{key}={value}")
    text = "".join(line + "\r\n" for line in lines)
    data = text.encode("cp1250")  # fails on a character the code page cannot hold
    if data.decode("cp1250") != text:
        fail("the code page round trip changed the text")
    with open("udalosti.txt", "wb") as f:
        f.write(data)
    counts = [len(texts) for _, texts in items]
    print(
        f"udalosti.txt: {sum(counts)} events on {len(items)} days, "
        f"{min(counts)} to {max(counts)} a day"
    )


if __name__ == "__main__":
    main()
