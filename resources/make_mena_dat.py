#!/usr/bin/env python3
"""Writes mena.dat, the Slovak name-day calendar, from the month-by-month table below.

Format: an INI file in code page 1250 with CR LF line ends, one section [Meniny], one key per
first name, the value its day of the year counted as in a leap year (1 = 1 January, 60 = 29
February, 366 = 31 December). Days without a name (holidays) are left out.

Run from this folder: python3 make_mena_dat.py
"""

import sys

# day of the month -> names, one line per day; "" = no name that day
CALENDAR = {
    1: """
        1:
        2: Alexandra, Karina
        3: Daniela
        4: Drahoslav
        5: Andrea
        6: Antónia
        7: Bohuslava
        8: Severín
        9: Alexej, Alexia
        10: Dáša
        11: Malvína
        12: Ernest
        13: Rastislav
        14: Radovan
        15: Dobroslav
        16: Kristína
        17: Nataša
        18: Bohdana
        19: Drahomíra, Mário, Zara
        20: Dalibor
        21: Vincent
        22: Zora
        23: Miloš
        24: Timotej
        25: Gejza
        26: Tamara
        27: Bohuš
        28: Alfonz
        29: Gašpar
        30: Ema
        31: Emil
    """,
    2: """
        1: Tatiana
        2: Erika, Erik
        3: Blažej
        4: Veronika
        5: Agáta
        6: Dorota
        7: Vanda
        8: Zoja
        9: Zdenko
        10: Gabriela
        11: Dezider
        12: Perla
        13: Arpád
        14: Valentín
        15: Pravoslav
        16: Ida, Liana
        17: Miloslava
        18: Jaromír
        19: Vlasta
        20: Lívia
        21: Eleonóra
        22: Etela
        23: Roman, Romana
        24: Matej
        25: Frederik, Frederika
        26: Viktor
        27: Alexander
        28: Zlatica
        29: Radomír
    """,
    3: """
        1: Albín
        2: Anežka
        3: Bohumil, Bohumila
        4: Kazimír
        5: Fridrich
        6: Radoslav, Radoslava
        7: Tomáš
        8: Alan, Alana
        9: Františka
        10: Bruno, Branislav
        11: Angela, Angelika
        12: Gregor
        13: Vlastimil
        14: Matilda
        15: Svetlana
        16: Boleslav
        17: Ľubica
        18: Eduard
        19: Jozef
        20: Víťazoslav, Klaudius
        21: Blahoslav
        22: Beňadik
        23: Adrián
        24: Gabriel
        25: Marián
        26: Emanuel
        27: Alena
        28: Soňa
        29: Miroslav
        30: Vieroslava
        31: Benjamín
    """,
    4: """
        1: Hugo
        2: Zita
        3: Richard
        4: Izidor
        5: Miroslava
        6: Irena
        7: Zoltán
        8: Albert
        9: Milena
        10: Igor
        11: Július
        12: Estera
        13: Aleš
        14: Justína
        15: Fedor
        16: Dana, Danica
        17: Rudolf
        18: Valér
        19: Jela
        20: Marcel
        21: Ervín
        22: Slavomír
        23: Vojtech
        24: Juraj
        25: Marek
        26: Jaroslava
        27: Jaroslav
        28: Jarmila
        29: Lea
        30: Anastázia
    """,
    5: """
        1:
        2: Žigmund
        3: Galina, Timea
        4: Florián
        5: Lesia, Lesana
        6: Hermína
        7: Monika
        8: Ingrida
        9: Roland
        10: Viktória
        11: Blažena
        12: Pankrác
        13: Servác
        14: Bonifác
        15: Žofia, Sofia
        16: Svetozár
        17: Gizela
        18: Viola
        19: Gertrúda
        20: Bernard
        21: Zina
        22: Júlia, Juliana
        23: Želmíra
        24: Ela
        25: Urban
        26: Dušan, Dušana
        27: Iveta
        28: Viliam
        29: Vilma
        30: Ferdinand
        31: Petrana, Petronela
    """,
    6: """
        1: Žaneta
        2: Xénia, Oxana
        3: Karolína
        4: Lenka
        5: Laura
        6: Norbert
        7: Róbert
        8: Medard
        9: Stanislava
        10: Margaréta
        11: Dobroslava
        12: Zlatko
        13: Anton
        14: Vasil
        15: Vít
        16: Blanka, Bianka
        17: Adolf
        18: Vratislav
        19: Alfréd
        20: Valéria
        21: Alojz
        22: Paulína
        23: Sidónia
        24: Ján
        25: Olívia, Tadeáš
        26: Adriána
        27: Ladislav, Ladislava
        28: Beáta
        29: Peter, Pavol, Petra
        30: Melánia
    """,
    7: """
        1: Diana
        2: Berta
        3: Miloslav
        4: Prokop
        5: Cyril, Metod
        6: Patrik, Patrícia
        7: Oliver
        8: Ivan
        9: Lujza
        10: Amália
        11: Milota
        12: Nina
        13: Margita
        14: Kamil
        15: Henrich
        16: Drahomír
        17: Bohuslav
        18: Kamila
        19:
        20: Iľja, Eliáš
        21: Daniel
        22: Magdaléna
        23: Oľga
        24: Vladimír
        25: Jakub
        26: Anna, Hana
        27: Božena
        28: Krištof
        29: Marta
        30: Libuša
        31: Ignác
    """,
    8: """
        1: Božidara
        2: Gustáv
        3: Jerguš
        4: Dominika, Dominik
        5: Hortenzia
        6: Jozefína
        7: Štefánia
        8: Oskar
        9: Ľubomíra
        10: Vavrinec
        11: Zuzana
        12: Darina
        13: Ľubomír
        14: Mojmír
        15: Marcela
        16: Leonard
        17: Milica
        18: Elena, Helena
        19: Lýdia
        20: Anabela
        21: Jana, Noema
        22: Tichomír
        23: Filip
        24: Bartolomej
        25: Ľudovít
        26: Samuel
        27: Silvia
        28: Augustín
        29: Nikola, Nikolaj
        30: Ružena
        31: Nora
    """,
    9: """
        1: Drahoslava
        2: Linda, Rebeka
        3: Belo
        4: Rozália
        5: Regína
        6: Alica
        7: Marianna
        8: Miriama
        9: Martina
        10: Oleg
        11: Bystrík
        12: Mária, Mia
        13: Ctibor
        14: Ľudomil
        15: Jolana
        16: Ľudmila
        17: Olympia
        18: Eugénia
        19: Konštantín
        20: Ľuboslav, Ľuboslava
        21: Matúš
        22: Móric
        23: Zdenka
        24: Ľuboš, Ľubor
        25: Vladislav
        26: Edita
        27: Cyprián
        28: Václav
        29: Michal, Michaela
        30: Jarolím
    """,
    10: """
        1: Arnold
        2: Levoslav
        3: Stela
        4: František
        5: Viera
        6: Natália
        7: Eliška, Elisa
        8: Brigita
        9: Dionýz
        10: Slavomíra
        11: Valentína
        12: Maximilián
        13: Koloman
        14: Boris
        15: Terézia
        16: Vladimíra
        17: Hedviga
        18: Lukáš
        19: Kristián
        20: Vendelín
        21: Uršuľa
        22: Sergej
        23: Alojzia
        24: Kvetoslava
        25: Aurel
        26: Demeter
        27: Sabína
        28: Dobromila
        29: Klára
        30: Šimon, Simona
        31: Aurélia
    """,
    11: """
        1: Denis, Denisa
        2:
        3: Hubert
        4: Karol
        5: Imrich
        6: Renáta
        7: René
        8: Bohumír
        9: Teodor
        10: Tibor
        11: Martin, Maroš
        12: Svätopluk, Jonáš
        13: Stanislav
        14: Irma
        15: Leopold
        16: Agnesa
        17: Klaudia
        18: Eugen
        19: Alžbeta
        20: Félix
        21: Elvíra
        22: Cecília
        23: Klement
        24: Emília
        25: Katarína
        26: Kornel
        27: Milan
        28: Henrieta
        29: Vratko
        30: Ondrej, Andrej
    """,
    12: """
        1: Edmund
        2: Bibiána
        3: Oldrich
        4: Barbora, Barbara
        5: Oto
        6: Mikuláš
        7: Ambróz
        8: Marína
        9: Izabela
        10: Radúz
        11: Hilda
        12: Otília
        13: Lucia
        14: Branislava, Bronislava
        15: Ivica
        16: Albína
        17: Kornélia
        18: Sláva, Slávka
        19: Judita
        20: Dagmara
        21: Bohdan, Noel
        22: Adela
        23: Nadežda
        24: Adam, Eva
        25:
        26: Štefan, Artur
        27: Filoména
        28: Ivana, Ivona
        29: Milada
        30: Dávid
        31: Silvester
    """,
}

# Counted as in a leap year, whatever the current year.
MONTH_LENGTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def entries():
    """(name, day of year) in calendar order; checks that every day of every month is listed."""
    result = []
    for month in range(1, 13):
        days = {}
        for line in CALENDAR[month].strip().splitlines():
            day, _, names = line.strip().partition(":")
            day = int(day)
            if day in days:
                sys.exit(f"{day}.{month} is listed twice")
            days[day] = [n.strip() for n in names.split(",") if n.strip()]
        if sorted(days) != list(range(1, MONTH_LENGTHS[month - 1] + 1)):
            sys.exit(f"month {month} does not list each of its days once")
        before = sum(MONTH_LENGTHS[: month - 1])
        for day in sorted(days):
            for name in days[day]:
                result.append((name, before + day))
    return result


def main():
    items = entries()
    seen = {}
    for name, n in items:
        folded = name.casefold()
        if folded in seen:
            sys.exit(f"{name} has two days: {seen[folded]} and {n}")
        seen[folded] = n
        if not name.isalpha():
            sys.exit(f"unexpected character in {name!r}")
    text = "[Meniny]\r\n" + "".join(f"{name}={n}\r\n" for name, n in items)
    data = text.encode("cp1250")  # fails on a character the code page cannot hold
    if data.decode("cp1250") != text:
        sys.exit("the code page round trip changed the text")
    with open("mena.dat", "wb") as f:
        f.write(data)
    days = len({n for _, n in items})
    print(f"mena.dat: {len(items)} names on {days} days")


if __name__ == "__main__":
    main()
