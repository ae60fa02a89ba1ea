#!/usr/bin/env python3
"""Writes the drawing symbols (catalogue/rows/Grafik.tsv) and the DXF templates (catalogue/rows/DXF.tsv).

The symbols are authored here with a few drawing helpers, in the symbol's own millimetres (x right, y up,
origin where the page or the layout places it); the rows file is what the catalogue build reads.
Run from anywhere: python3 drawing/catalogue/make_grafik.py
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

rows = []
current = None

# Line styles.
THICK, THIN, DASH, DASHDOT = 0, 1, 2, 3


def obj(name):
    global current
    current = name


def num(v):
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return repr(round(v, 4)) if isinstance(v, float) else str(v)


def add(element, style, x1, y1, x2=0, y2=0, r=0, h=0, align=0, texts=None, option=None):
    if texts is None:
        langs = ['\\N'] * 8
    elif isinstance(texts, str):
        langs = [texts] * 8
    else:
        langs = list(texts)
    rows.append([current, element, style, x1, y1, x2, y2, r, h, align] + langs +
                [option if option is not None else '\\N'])


def L(x1, y1, x2, y2, s=THICK):
    add(0, s, x1, y1, x2, y2)


def A(cx, cy, r, a1, a2, s=THICK):
    add(1, s, cx, cy, a1, a2, r)


def C(cx, cy, r, s=THICK):
    add(2, s, cx, cy, 0, 0, r)


def T(x, y, texts, h=2.5, align=0, opt='z', width=0):
    """width: the text's cell (a longer text is drawn smaller, then cut); kept in the row's radius column."""
    add(3, THIN, x, y, 0, 0, width, h, align, texts, opt)


def rect(x1, y1, x2, y2, s=THICK):
    L(x1, y1, x2, y1, s)
    L(x2, y1, x2, y2, s)
    L(x2, y2, x1, y2, s)
    L(x1, y2, x1, y1, s)


def cross(x, y, size):
    L(x - size, y, x + size, y, DASHDOT)
    L(x, y - size, x, y + size, DASHDOT)


def hole(x, y, r):
    C(x, y, r, THIN)
    cross(x, y, r + 2)


def arrowhead(x, y, angle, size=2.0):
    for side in (-1, 1):
        a = math.radians(angle + 180 + side * 18)
        L(x, y, round(x + size * math.cos(a), 4), round(y + size * math.sin(a), 4), THIN)


def dimh(x1, x2, y, text, inch=None, h=2.5):
    """A horizontal dimension at height y with its text above the middle (and the inch text under the line)."""
    L(x1, y, x2, y, THIN)
    arrowhead(x2, y, 0)
    arrowhead(x1, y, 180)
    # Just above the line, so that it reads with this line and not with one stacked above it.
    T((x1 + x2) / 2, y + 1 + h / 2, text, h, 2)
    if inch:
        T((x1 + x2) / 2, y - 1 - h * 0.4, inch, h * 0.8, 2, 'a')


def dimh_below(x1, x2, y, text, inch=None, h=2.5):
    """A horizontal dimension at height y with its text under the middle (and the inch text under that)."""
    L(x1, y, x2, y, THIN)
    arrowhead(x2, y, 0)
    arrowhead(x1, y, 180)
    T((x1 + x2) / 2, y - 1 - h / 2, text, h, 2)
    if inch:
        T((x1 + x2) / 2, y - 1.3 - h - h * 0.4, inch, h * 0.8, 2, 'a')


def leader(x1, y1, x2, y2):
    """A leader from the feature at (x1, y1), where its arrow head points, to its text at (x2, y2)."""
    L(x1, y1, x2, y2, THIN)
    arrowhead(x1, y1, math.degrees(math.atan2(y1 - y2, x1 - x2)))


def dimv(x, y1, y2, text, inch=None, h=2.5, side=1):
    """A vertical dimension at x with its text beside the middle (right of it for side 1, left for -1)."""
    L(x, y1, x, y2, THIN)
    arrowhead(x, y2, 90)
    arrowhead(x, y1, 270)
    align = 0 if side > 0 else 1
    ym = (y1 + y2) / 2
    T(x + side * 1.5, ym, text, h, align)
    if inch:
        T(x + side * 1.5, ym - h * 1.6, inch, h * 0.8, align, 'a')


def tr(de, en, fr, it, fi, es, sv, ne):
    return (de, en, fr, it, fi, es, sv, ne)


# ---------------------------------------------------------------------------------------------------------
# Page: title block, disclaimer, unit note, mounting notes, logo

obj('Kopf')
# The texts of the design end 2 mm before their cell's right edge (x = -60 for the wide cells, -120 for the
# date, -60 for the user): a longer text is drawn smaller and then cut.
rect(-180, 0, 0, 35)
L(-60, 0, -60, 35)
for y in (7, 14, 21, 28):
    L(-180, y, -60, y, THIN)
L(-120, 7, -120, 14, THIN)
L(-60, 21, 0, 21, THIN)
T(-178, 30, tr('Kunde:', 'Customer:', 'Client :', 'Cliente:', 'Asiakas:', 'Cliente:', 'Kund:', 'Klant:'), 2.2)
T(-150, 30, '<03>', 3, width=88)
T(-178, 23, tr('Projekt:', 'Project:', 'Projet :', 'Progetto:', 'Projekti:', 'Proyecto:', 'Projekt:', 'Project:'), 2.2)
T(-150, 23, '<04>', 3, width=88)
T(-178, 16, tr('Auslegung:', 'Design:', 'Dimensionnement :', 'Dimensionamento:', 'Mitoitus:', 'Dimensionado:',
               'Dimensionering:', 'Ontwerp:'), 2.2)
T(-150, 16, '<00>', 3, width=88)
T(-178, 9, tr('Datum:', 'Date:', 'Date :', 'Data:', 'Päiväys:', 'Fecha:', 'Datum:', 'Datum:'), 2.2)
T(-160, 9, '<01>', 3, width=38)
T(-118, 9, tr('Bearbeiter:', 'Drawn by:', 'Dessiné par :', 'Disegnato da:', 'Laatija:', 'Dibujado por:',
              'Ritad av:', 'Getekend door:'), 2.2)
T(-96, 9, '<02>', 3, width=34)
T(-178, 2, tr('Bestell-Nr.:', 'Order no.:', 'Réf. commande :', 'N. ordine:', 'Tilausnro:', 'N.º de pedido:',
              'Beställningsnr:', 'Bestelnr.:'), 2.2)
T(-150, 2, '<05>', 2.6, width=88)  # long order numbers with two forces in N and lb must fit before the logo box
T(-30, 29, 'VKQ AG', 4, 2)
T(-30, 24, 'www.vkq.example', 2, 2)

obj('Disclaimer')
T(-1, 37.5, tr('Unverbindliche Auslegungszeichnung. Verbindlich sind die Maßblätter des aktuellen Katalogs.',
               'Design drawing without obligation. The dimension sheets of the current catalogue are binding.',
               "Dessin de dimensionnement sans engagement. Seules les fiches du catalogue en vigueur font foi.",
               'Disegno di dimensionamento non vincolante. Fanno fede i fogli del catalogo in vigore.',
               'Sitoumukseton mitoituspiirustus. Voimassa olevan luettelon mittapiirustukset ovat sitovia.',
               'Dibujo de dimensionamiento sin compromiso. Son vinculantes las hojas del catálogo vigente.',
               'Dimensioneringsritning utan förbindelse. Måttbladen i den aktuella katalogen är bindande.',
               'Vrijblijvende ontwerptekening. Bindend zijn de maatbladen van de actuele catalogus.'), 1.8, 1)

obj('UnitInfo')
T(-5, -10, tr('Alle Maße in mm, Kräfte in N', 'All dimensions in mm, forces in N',
              'Toutes les cotes en mm, forces en N', 'Tutte le quote in mm, forze in N',
              'Kaikki mitat mm, voimat N', 'Todas las cotas en mm, fuerzas en N', 'Alla mått i mm, krafter i N',
              'Alle maten in mm, krachten in N'), 2.5, 1, 's')
T(-5, -10, tr('Alle Maße in mm (inch), Kräfte in lb (N)', 'All dimensions in mm (inch), forces in lb (N)',
              'Toutes les cotes en mm (pouces), forces en lb (N)', 'Tutte le quote in mm (pollici), forze in lb (N)',
              'Kaikki mitat mm (tuumaa), voimat lb (N)', 'Todas las cotas en mm (pulgadas), fuerzas en lb (N)',
              'Alla mått i mm (tum), krafter i lb (N)', 'Alle maten in mm (inch), krachten in lb (N)'), 2.5, 1, 'a')

obj('NSOWinfo')
T(-180, 42, tr('Einbaulage beachten: die Messrichtung zeigt der Pfeil am Aufnehmer.',
               'Observe the mounting position: the arrow on the sensor shows the measuring direction.',
               "Respecter la position de montage : la flèche sur le capteur indique le sens de mesure.",
               'Rispettare la posizione di montaggio: la freccia sul sensore indica la direzione di misura.',
               'Huomioi asennusasento: anturin nuoli näyttää mittaussuunnan.',
               'Respete la posición de montaje: la flecha del sensor indica la dirección de medición.',
               'Beakta monteringsläget: pilen på givaren visar mätriktningen.',
               'Let op de inbouwstand: de pijl op de opnemer geeft de meetrichting aan.'), 2.2)

obj('NSOWinfoWALN')
T(-180, 42, tr('Einbaulage beachten: WALN nur mit waagerechter Grundplatte montieren.',
               'Observe the mounting position: mount the WALN with its base plate level.',
               "Respecter la position de montage : monter le WALN avec la plaque de base horizontale.",
               'Rispettare la posizione di montaggio: montare il WALN con la piastra di base orizzontale.',
               'Huomioi asennusasento: asenna WALN pohjalevy vaakasuorassa.',
               'Respete la posición de montaje: monte el WALN con la placa base horizontal.',
               'Beakta monteringsläget: montera WALN med bottenplattan vågrätt.',
               'Let op de inbouwstand: monteer de WALN met horizontale grondplaat.'), 2.2)

obj('Logo')
C(25, 25, 20)
C(25, 25, 7, THIN)
A(25, 25, 13, 20, 160, THIN)
L(45, 25, 200, 25, THIN)
T(55, 30, 'VKQ', 16)
T(55, 8, 'Vantrel', 10)

# ---------------------------------------------------------------------------------------------------------
# Force diagram: legend in page coordinates, arrows, ends of the angle mark

LEGEND_X, SYMBOL_X, VALUE_X = 5, 38, 48
LEGEND_H = 2.2


def legend_row(y, label, symbol, value):
    T(LEGEND_X, y, label, LEGEND_H)
    T(SYMBOL_X, y, symbol, LEGEND_H)
    T(VALUE_X, y, value, LEGEND_H)


obj('Kraefte')
T(LEGEND_X, 48, tr('Kräfte', 'Forces', 'Forces', 'Forze', 'Voimat', 'Fuerzas', 'Krafter', 'Krachten'), 2.8)
L(LEGEND_X, 46.8, 90, 46.8, THIN)
legend_row(43, tr('Bahnzug max.', 'Web tension max.', 'Traction max.', 'Tiro max.', 'Rainan veto maks.',
                  'Tiro máx.', 'Banddrag max.', 'Banenspanning max.'), '<12>', '<52>')
legend_row(38.6, tr('Bahnzug min.', 'Web tension min.', 'Traction min.', 'Tiro min.', 'Rainan veto min.',
                    'Tiro mín.', 'Banddrag min.', 'Banenspanning min.'), '<12>', '<51>')
legend_row(34.2, tr('Walzengewicht', 'Roller weight', 'Poids du rouleau', 'Peso del rullo', 'Telan paino',
                    'Peso del rodillo', 'Valsvikt', 'Walsgewicht'), '<13>', '<53>')
legend_row(29.8, tr('Resultierende', 'Resultant', 'Résultante', 'Risultante', 'Resultantti', 'Resultante',
                    'Resultant', 'Resultante'), 'FR', '<56>')
legend_row(25.4, tr('Messkraft max.', 'Measuring force max.', 'Force de mesure max.', 'Forza di misura max.',
                    'Mittausvoima maks.', 'Fuerza de medición máx.', 'Mätkraft max.', 'Meetkracht max.'),
           '<15>', '<55>')
legend_row(21, tr('Messkraft min.', 'Measuring force min.', 'Force de mesure min.', 'Forza di misura min.',
                  'Mittausvoima min.', 'Fuerza de medición mín.', 'Mätkraft min.', 'Meetkracht min.'),
           '<15>', '<54>')

EFF_MAX = tr('eff. Messkraft max.', 'Eff. meas. force max.', 'Force eff. max.', 'Forza eff. max.',
             'Teholl. voima maks.', 'Fuerza ef. máx.', 'Eff. mätkraft max.', 'Eff. meetkracht max.')
EFF_MIN = tr('eff. Messkraft min.', 'Eff. meas. force min.', 'Force eff. min.', 'Forza eff. min.',
             'Teholl. voima min.', 'Fuerza ef. mín.', 'Eff. mätkraft min.', 'Eff. meetkracht min.')

obj('Kraefte5%')
legend_row(16.6, EFF_MAX, '<16>', '<58>')
legend_row(12.2, EFF_MIN, '<16>', '<57>')
legend_row(7.8, tr('eff. Walzengewicht', 'Eff. roller weight', 'Poids eff. rouleau', 'Peso eff. rullo',
                   'Teholl. telan paino', 'Peso ef. rodillo', 'Eff. valsvikt', 'Eff. walsgewicht'), '<14>', '<61>')
legend_row(3.4, tr('Bahnzug min. (5 %)', 'Min. web tension (5 %)', 'Traction min. (5 %)', 'Tiro min. (5 %)',
                   'Rainan veto min. (5 %)', 'Tiro mín. (5 %)', 'Min. banddrag (5 %)', 'Min. banenspanning (5 %)'),
           'FB', '<62>')

obj('Kraefte2%')
legend_row(16.6, EFF_MAX, '<16>', '<58>')
legend_row(12.2, EFF_MIN, '<16>', '<57>')
legend_row(7.8, tr('Messkraft max. + FG', 'Meas. force max. + FG', 'Force max. + FG', 'Forza max. + FG',
                   'Mittausvoima maks. + FG', 'Fuerza máx. + FG', 'Mätkraft max. + FG', 'Meetkracht max. + FG'),
           '<16>', '<60>')
legend_row(3.4, tr('Messkraft min. + FG', 'Meas. force min. + FG', 'Force min. + FG', 'Forza min. + FG',
                   'Mittausvoima min. + FG', 'Fuerza mín. + FG', 'Mätkraft min. + FG', 'Meetkracht min. + FG'),
           '<16>', '<59>')


def force_arrow(name, label, extra=None, side=0):
    """side: the label's offset across the arrow, for the two arrows that can lie on each other."""
    obj(name)
    L(0, 0, 12, 0, THICK)
    L(12, 0, 9, 1.3, THICK)
    L(12, 0, 9, -1.3, THICK)
    T(17, side, label, 2.5, 2)
    if extra:
        # Further out along the arrow, so that it stands clear of the label in every direction of the web.
        T(24.5, side, extra, 2, 2)


# The second web arrow's labels stand a little inside the arrow (towards the roller's centre), clear of a
# support standing just outside the diagram (VR208, bearing block left).
force_arrow('Pfeil0', '<12>', '<22>', side=4.5)
force_arrow('Pfeil1', '<12>', '<23>')
force_arrow('Pfeil2', '<15>')
# The roller weight's arrow points straight down; the measuring direction's arrow lies on it when the sensor
# measures downwards (270 degrees). Their labels stand on opposite sides of the arrow line: FG to the right
# of the downward arrow, FMR to the left of its arrow, so that they stay apart when the arrows coincide.
force_arrow('Pfeil3', '<13>', side=3.5)
force_arrow('Pfeil4', '<16>', side=-3.5)

obj('RPWinkel0')
L(0, 0, -0.8, 2.5, THIN)
L(0, 0, 0.8, 2.5, THIN)
obj('RPWinkel1')
L(0, 0, -0.8, -2.5, THIN)
L(0, 0, 0.8, -2.5, THIN)

# ---------------------------------------------------------------------------------------------------------
# Shared pieces of the sensor views


def body(r, bore, cl=None):
    C(0, 0, r)
    if bore:
        C(0, 0, bore, THIN)
    cross(0, 0, cl or r + 5)


def lugs(reach, width, hole_r):
    """Two mounting lugs along the measuring axis (local x), with their holes."""
    for sgn in (-1, 1):
        x0, x1 = sgn * (reach - 2 * hole_r - 4), sgn * reach
        L(x0, width / 2, x1, width / 2)
        L(x1, width / 2, x1, -width / 2)
        L(x1, -width / 2, x0, -width / 2)
        hole(sgn * (reach - hole_r - 2), 0, hole_r)


def measuring_mark(length):
    """The measuring-direction arrow on the sensor, along local x."""
    L(0, 0, length, 0, THIN)
    arrowhead(length, 0, 0, 3)


def connector(at_y, width=8, length=9):
    rect(-width / 2, at_y, width / 2, at_y + length)
    L(0, at_y + length, 0, at_y + length + 8, THIN)


# EALN (1): adapter sensor in front, the measuring part turned, side view with the adapter size
obj('EALN1')
body(26, 9)
# The adapter bore, a diameter: the sign stands before the value.
# Below the reach of the turned lugs (40) and their hole crosses.
T(-0.2, -44, 'ø', 3, 1)
T(0, -44, '<30>', 3, 0)
obj('EALN2')
lugs(40, 14, 4)
connector(26)
measuring_mark(22)
obj('EALN2Q24')
lugs(40, 14, 4)
L(26, -4, 34, -4)
L(34, -4, 34, 4)
L(34, 4, 26, 4)
measuring_mark(22)
obj('EALN3')
# Drawn right of its origin: the label of the measuring arrow of the first view reaches up to it.
rect(0, -28, 20, 28)
rect(20, -9, 36, 9)
L(-4, 0, 40, 0, DASHDOT)
dimv(40, -9, 9, '<30>')

# TALN100 (5)
obj('TALN11')
body(30, 12.5)
C(0, 0, 22, DASH)
# Left of the roller-weight arrow, which runs straight down from the centre.
T(-4, -44, '<30>', 3, 1)
T(-4, -48, '<40>', 2.5, 1, 'a')
obj('TALN12')
# The lugs end inside the wrap-angle label's circle.
lugs(40, 16, 4.5)
measuring_mark(20)
# The inch text joins the millimetre text at one point, so that the two stay together in every turn; the
# point lies far enough from the lug that the texts clear it also across the turned lug, on the side away
# from the angle mark of the force diagram.
T(39.5, -14 - 2.5, '<31>', 2.5, 1)
T(39.9, -14 - 2.5, '<41>', 2, 0, 'a')
obj('TALN13')
rect(-11, -30, 11, 30)
L(-11, 12.5, 11, 12.5, DASH)
L(-11, -12.5, 11, -12.5, DASH)
L(-15, 0, 15, 0, DASHDOT)
dimv(-16, -30, 30, '<32>', '<42>', side=-1)

# TALN400 (6) and TALN800 (7)
obj('TALN45')
body(48, 20)
obj('TALN41')
C(0, 0, 34, DASH)
# Left of the roller-weight arrow, which runs straight down from the centre, and below the reach of the
# turned lugs (66) and the label of the measuring direction when it points down.
T(-8, -72, 'TALN400', 3.5, 1)
T(-8, -77, '<30>', 3, 1)
T(-8, -82, '<40>', 2.5, 1, 'a')
obj('TALN81')
C(0, 0, 34, DASH)
C(0, 0, 40, THIN)
# Left of the roller-weight arrow, which runs straight down from the centre, and below the reach of the
# turned lugs (66) and the label of the measuring direction when it points down.
T(-8, -72, 'TALN800', 3.5, 1)
T(-8, -77, '<30>', 3, 1)
T(-8, -82, '<40>', 2.5, 1, 'a')
obj('TALN42')
lugs(66, 22, 6)
measuring_mark(30)
# The inch text joins the millimetre text at one point, so that the two stay together in every turn; the
# point lies far enough from the lug that the texts clear it also across the turned lug, on the side away
# from the angle mark of the force diagram.
T(59, -18 - 3, '<31>', 3, 1)
T(59.4, -18 - 3, '<41>', 2.5, 0, 'a')
obj('TALN44')
rect(-18, -48, 18, 48)
L(-22, 0, 22, 0, DASHDOT)
dimv(-24, -48, 48, '<32>', '<42>', 3, side=-1)
def taln_side_dimensions():
    # x1 over the whole width, x3 the short piece above it, x2 beside the body (shorter than its diameter).
    dimh(-18, 18, 54, '<35>')
    dimh(-6, 6, 64, '<37>')
    dimv(24, -40, 40, '<36>')


obj('TALN43')
L(-18, 20, 18, 20, DASH)
L(-18, -20, 18, -20, DASH)
taln_side_dimensions()
obj('TALN83')
L(-18, 20, 18, 20, DASH)
L(-18, -20, 18, -20, DASH)
L(-18, 26, 18, 26, THIN)
taln_side_dimensions()
obj('TALN46')
rect(-20, -8, 20, 8)
L(-24, 0, 24, 0, DASHDOT)
# Both texts outside the reach of the turned measuring mark (TALN47, 18 long); g2 + 17 carries its own inch
# text under it, g2 has its inch value appended.
dimh(-20, 20, 14, '<33>', None, 3)
dimh_below(-24, 24, -21, '<34>', '<44>', 3)
obj('TALN47')
measuring_mark(18)

# TALN900 (8), TALN91 shared with JALN (13)
obj('TALN91')
# Inside the angle mark's label also at JALN's scale (diagram radius 30 mm, body 24 mm).
body(20, 8)
obj('TALN92')
lugs(32, 12, 3.5)
measuring_mark(16)
obj('TALN93')
connector(22, 7, 8)
obj('TALN94')
rect(22, -3.5, 30, 3.5)
obj('TALN95')
rect(-10, -22, 10, 22)
rect(10, -8, 30, 8)
L(-14, 0, 34, 0, DASHDOT)
dimh(-10, 30, 28, '<31>')
dimv(-14, -22, 22, '<32>', side=-1)
# The journal's diameter on the side view, where it stands still (the front view turns with the sensor).
dimv(34, -8, 8, '<30>', '<40>')

# TALN900mini (9)
obj('TALN9mini1')
body(16, 6)
obj('TALN9mini2')
lugs(24, 10, 3)
measuring_mark(12)
obj('TALN9mini3')
rect(-8, -16, 8, 16)
rect(8, -6, 22, 6)
L(-12, 0, 26, 0, DASHDOT)
dimh(-8, 22, 21, '<30>')

# JALN (13)
obj('JALNSide')
# Short lugs: the labels of the web arrows stand just outside the roller.
lugs(23, 10, 3)
measuring_mark(16)
obj('JALNFront')
rect(-30, -10, 30, 10)
rect(-40, -4, -30, 4)
rect(30, -4, 40, 4)
L(-46, 0, 46, 0, DASHDOT)
dimh(-30, 30, 16, '<31>')
# The roller's diameter across its body, beyond the journal stub, with the diameter sign.
L(30, 10, 52, 10, THIN)
L(30, -10, 52, -10, THIN)
L(50, -10, 50, 10, THIN)
arrowhead(50, 10, 90)
arrowhead(50, -10, 270)
T(53.2, 0, 'ø', 2.5, 1)
T(53.4, 0, '<32>', 2.5, 0)
T(0, -18, tr('Welle ø', 'Shaft ø', 'Arbre ø', 'Albero ø', 'Akseli ø', 'Eje ø', 'Axel ø', 'As ø'), 2.5, 1)
T(1, -18, '<33>', 2.5, 0)
T(0, -23, tr('Gewinde', 'Thread', 'Filetage', 'Filettatura', 'Kierre', 'Rosca', 'Gänga', 'Schroefdraad'), 2.5, 1)
T(1, -23, '<34>', 2.5, 0)

# TALN300 (18)
obj('T300')
body(30, 10)
# The base plate stays inside the force diagram's radius (45), where no arrow of it reaches.
rect(-26, -36, 26, -30)
obj('T300.2')
T(-4, -46, 'TALN300', 3.5, 1)  # left of the roller-weight arrow
measuring_mark(20)

# YALN (12)
obj('YALN1')
body(34, 14)
# Left of the roller-weight arrow, which runs straight down from the centre.
T(-4, -52, '<31>', 3, 1)
T(-4, -56.5, '<41>', 2.5, 1, 'a')
obj('YALN2')
# The lugs end inside the wrap-angle label's circle.
lugs(46, 18, 5)
measuring_mark(24)
# Both beside the lug on the side away from the angle mark of the force diagram.
T(38, -20, '<33>', 3, 2)
# The thread at the other lug's hole, its leader pointing from the hole straight at the
# text's middle and ending short of it, so that it stays clear of the text in every turn of the view.
T(-39, -16, '<30>', 3, 2)
leader(-39, -5, -39, -12.4)
obj('YALN3')
rect(-14, -34, 14, 34)
rect(14, -14, 40, 14)
L(-18, 0, 44, 0, DASHDOT)
A(40, 0, 14, -90, 90, THIN)
T(58, 0, '<32>', 3, 0)
dimh(14, 40, 40, '<36>', '<46>')
dimh(-14, 14, 50, '<35>', '<45>')
dimh(-14, 40, 60, '<34>')
dimv(-20, -14, 14, '<7>', side=-1)
dimh_below(14, 36, -40, '<8>', '<48>')

# DALN (2) and DALND (3): first view turned by the sensor angle, second view with the options
obj('DALN3')
cross(0, 0, 58)
obj('DALN1')
rect(-30, -20, 30, 20)
C(0, 0, 12, THIN)
measuring_mark(24)
obj('DALN1D')
rect(-30, 20, 30, 26, THIN)
# Inside the strip, beside the connector of DALN2 and nearer the centre than any bearing block reaches.
T(-10, 23, 'D', 3, 2)
obj('DALN2')
connector(20)
obj('DALN8')
rect(30, -4, 39, 4)
L(39, 0, 47, 0, THIN)
obj('Lagerbock')
rect(-38, -52, 38, -40)
rect(-28, -40, 28, -30, THIN)
hole(-32, -46, 2.5)
hole(32, -46, 2.5)
obj('DALN4')
rect(-22, -20, 22, 20)
rect(22, -9, 46, 9)
rect(-46, -9, -22, 9)
L(-52, 0, 52, 0, DASHDOT)
dimh(22, 46, 24, '<8>', '<48>')
dimv(50, -9, 9, '<7>')
dimv(-26, -20, 20, '<9>', '<49>', side=-1)
dimh_below(-22, 22, -25, '<10>', None, 3)
T(0, -34, '<11>', 3, 2)
obj('DALN5')
rect(-8, 20, 8, 30)
T(0, 34, 'Q20', 2.5, 2)
obj('DALN6')
rect(-6, 20, 6, 28)
obj('DALN7')
rect(-30, -46, 30, -40, THIN)
T(0, -52, 'Q33', 2.5, 2)

# WALN (11), HALN (10), BALN (4): mounted in four ways
# The sensor view stands at the roller's centre, inside the small force diagram of these families (radius
# 16 at the view's scale): every line of it keeps within the angle mark's label (15) and the wrap-angle label
# (21), so that the diagram's texts stay clear of the sensor in every mounting and measuring direction.
obj('WALN1')
rect(-9, -4.5, 9, 4.5)
L(9, 4.5, 9, 7)
L(9, 7, 6, 7)
L(6, 7, 6, 4.5)
obj('WALN10')
C(0, 0, 3, THIN)
cross(0, 0, 6)
obj('WALN2')
measuring_mark(14)
obj('WALN4')
rect(-9, -6.5, 9, -4.5, THIN)
obj('WALN3')
L(-9, 8, -3, 8, THIN)
arrowhead(-3, 8, 0)
obj('WALN9')
# Below the reach of the diagram's arrows and their labels, which hang down to about 45 from the centre.
rect(-30, -56, 30, -50, THIN)
T(0, -62, tr('Lagerbock', 'Bearing block', 'Palier', 'Supporto', 'Laakeripukki', 'Soporte', 'Lagerbock',
              'Lagerblok'), 2.5, 2)
obj('WALN5')
rect(-30, -12, 30, 12)
L(-36, 0, 36, 0, DASHDOT)
dimh(-22, 22, 18, '<32>')  # the hole distance (holes of WALN7)
T(0, 30, 'WALN', 3.5, 2)
obj('BALN5')
rect(-30, -12, 30, 12)
rect(-20, 12, 20, 18, THIN)
L(-36, 0, 36, 0, DASHDOT)
dimh(-22, 22, 24, '<32>')  # the hole distance (holes of WALN7)
T(0, 36, 'BALN / HALN', 3.5, 2)
obj('WALN6')
dimv(36, -12, 12, '<30>')
dimh(-30, 30, -20, '<31>')  # the whole length
dimv(-36, -12, 6, '<34>', side=-1)
obj('WALN7')
hole(-22, 0, 3)
hole(22, 0, 3)
# The thread of the holes, on a leader out of the body's lower right corner.
leader(24.12, -2.12, 40, -18)
T(40.5, -19.5, '<33>', 3, 0)

# V series (14 to 17): turned body, description, supports at the bearing-block position
obj('VA203')
rect(-24, -16, 24, 16)
C(0, 0, 9, THIN)
L(0, 16, 0, 30, THIN)
arrowhead(0, 30, 90, 3)
obj('VA203_Besch')
# Left of the roller-weight arrow and below the supports, also where they stand apart from the body (VR208),
# and below the label of the measuring direction when it points down.
T(-4, -72, tr('Messrichtung siehe Pfeil', 'Measuring direction: see arrow', 'Sens de mesure : voir flèche',
             'Direzione di misura: vedi freccia', 'Mittaussuunta: katso nuoli', 'Dirección de medición: ver flecha',
             'Mätriktning: se pil', 'Meetrichting: zie pijl'), 2.5, 1)
# The supports hug the body, inside the angle mark of the force diagram, whose arrows and labels stand
# further out in every bearing-block position.
obj('VSup')
rect(-26, -24, 26, -16)
obj('VSup2')
rect(-22, -28, 22, -24, THIN)
hole(-16, -20, 1.5)
hole(16, -20, 1.5)
obj('V203')
T(0, 50, 'V203', 3.5, 2)
obj('VA3')
T(0, 50, 'VA203', 3.5, 2)
obj('VR')
T(0, 50, 'VR208', 3.5, 2)
obj('VZ')
T(0, 50, 'VZ205', 3.5, 2)

# N series (19, 20): body turned by the measuring direction plus 90 degrees
obj('N202_1')
rect(-20, -12, 20, 12)
C(0, 0, 7, THIN)
obj('N202_2')
connector(12)
obj('NA202_1')
rect(-8, -22, 8, -12)
T(10, -17, 'A', 2.5, 0)  # beside the adapter, off the axes of the cross in every turn
obj('N202')
cross(0, 0, 34)
obj('N202_Beschr_1')
T(0, -48, tr('Kraftaufnehmer N202', 'Force sensor N202', 'Capteur de force N202', 'Sensore di forza N202',
             'Voima-anturi N202', 'Sensor de fuerza N202', 'Kraftgivare N202', 'Krachtopnemer N202'), 3, 2)
obj('NA202')
T(0, -54, tr('mit Adapter', 'with adapter', 'avec adaptateur', 'con adattatore', 'sovittimella',
             'con adaptador', 'med adapter', 'met adapter'), 2.5, 2)


def write_grafik():
    header = ['ID', 'Objekt', 'Element', 'Strichstaerke', 'X1', 'Y1', 'X2AW', 'Y2EW', 'R', 'Texthoehe',
              'Ausrichtung', 'De', 'En', 'Fr', 'It', 'Fi', 'Es', 'Sv', 'Ne', 'Option']
    lines = ['\t'.join(header)]
    for i, r in enumerate(rows, 1):
        fields = [str(i), r[0]] + [num(v) for v in r[1:10]] + [f for f in r[10:]]
        lines.append('\t'.join(fields))
    with open(os.path.join(ROOT, 'catalogue', 'rows', 'Grafik.tsv'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


# ---------------------------------------------------------------------------------------------------------
# DXF templates: everything before and after the ENTITIES section. The entities take handles from 201 (hex)
# upwards, so the templates keep to handles below it; release 15 names the model space block record 18 as
# the owner of every entity.

LAYERS = [  # name, colour, line type, line weight (1/100 mm)
    ('0', 7, 'CONTINUOUS', -3),
    ('SOLID_LINE_THICK', 7, 'CONTINUOUS', 50),
    ('SOLID_LINE_THIN', 8, 'CONTINUOUS', 25),
    ('DASH_LINE', 8, 'DASHED', 25),
    ('DASH_DOT_LINE', 8, 'DASHDOT', 25),
    ('TEXT', 7, 'CONTINUOUS', 25),
]
LTYPES = [  # name, description, pattern
    ('CONTINUOUS', 'Solid line', []),
    ('DASHED', '__ __ __', [7.0, -3.0]),
    # The pattern of the screen and the printer: 14 on, 2 off, 2 on, 2 off in every 20 mm.
    ('DASHDOT', '__ _ __ _', [14.0, -2.0, 2.0, -2.0]),
]


class Dxf:
    def __init__(self):
        self.lines = []

    def g(self, code, value):
        self.lines.append('%3d' % code)
        self.lines.append(str(value))

    def text(self):
        return '\r\n'.join(self.lines)


def header_section(d, version):
    d.g(0, 'SECTION'); d.g(2, 'HEADER')
    d.g(9, '$ACADVER'); d.g(1, 'AC1014' if version == 14 else 'AC1015')
    d.g(9, '$DWGCODEPAGE'); d.g(3, 'ANSI_1252')
    d.g(9, '$INSBASE'); d.g(10, '0.0'); d.g(20, '0.0'); d.g(30, '0.0')
    d.g(9, '$EXTMIN'); d.g(10, '-10.0'); d.g(20, '-10.0'); d.g(30, '0.0')
    d.g(9, '$EXTMAX'); d.g(10, '287.0'); d.g(20, '200.0'); d.g(30, '0.0')
    d.g(9, '$LIMMIN'); d.g(10, '-10.0'); d.g(20, '-10.0')
    d.g(9, '$LIMMAX'); d.g(10, '287.0'); d.g(20, '200.0')
    d.g(9, '$LTSCALE'); d.g(40, '1.0')
    d.g(9, '$MEASUREMENT'); d.g(70, 1)
    if version == 15:
        d.g(9, '$INSUNITS'); d.g(70, 4)
        d.g(9, '$LWDISPLAY'); d.g(290, 1)
    d.g(9, '$HANDSEED'); d.g(5, 'FFFFF')
    d.g(0, 'ENDSEC')


def table_head(d, version, name, handle, count):
    d.g(0, 'TABLE'); d.g(2, name); d.g(5, handle)
    if version == 15:
        d.g(330, 0)
    d.g(100, 'AcDbSymbolTable'); d.g(70, count)


def entry_head(d, version, kind, handle, owner, subclass):
    d.g(0, kind); d.g(5, handle)
    if version == 15:
        d.g(330, owner)
    d.g(100, 'AcDbSymbolTableRecord'); d.g(100, subclass)


def tables_section(d, version):
    d.g(0, 'SECTION'); d.g(2, 'TABLES')
    # VPORT
    table_head(d, version, 'VPORT', '8', 1)
    entry_head(d, version, 'VPORT', '30', '8', 'AcDbViewportTableRecord')
    d.g(2, '*ACTIVE'); d.g(70, 0)
    d.g(10, '0.0'); d.g(20, '0.0'); d.g(11, '1.0'); d.g(21, '1.0')
    d.g(12, '138.5'); d.g(22, '95.0'); d.g(13, '0.0'); d.g(23, '0.0')
    d.g(14, '10.0'); d.g(24, '10.0'); d.g(15, '10.0'); d.g(25, '10.0')
    d.g(16, '0.0'); d.g(26, '0.0'); d.g(36, '1.0'); d.g(17, '0.0'); d.g(27, '0.0'); d.g(37, '0.0')
    d.g(40, '220.0'); d.g(41, '1.5'); d.g(42, '50.0'); d.g(43, '0.0'); d.g(44, '0.0')
    d.g(50, '0.0'); d.g(51, '0.0')
    d.g(71, 0); d.g(72, 100); d.g(73, 1); d.g(74, 3); d.g(75, 0); d.g(76, 0); d.g(77, 0); d.g(78, 0)
    d.g(0, 'ENDTAB')
    # LTYPE
    table_head(d, version, 'LTYPE', '5', len(LTYPES) + 2)
    handle = 0x14
    for name in ('ByBlock', 'ByLayer'):
        entry_head(d, version, 'LTYPE', '%X' % handle, '5', 'AcDbLinetypeTableRecord')
        d.g(2, name); d.g(70, 0); d.g(3, ''); d.g(72, 65); d.g(73, 0); d.g(40, '0.0')
        handle += 1
    # The line types get a range of their own: 18 is the model space's block record.
    handle = 0x50
    for name, desc, pattern in LTYPES:
        entry_head(d, version, 'LTYPE', '%X' % handle, '5', 'AcDbLinetypeTableRecord')
        d.g(2, name); d.g(70, 0); d.g(3, desc); d.g(72, 65); d.g(73, len(pattern))
        d.g(40, repr(float(sum(abs(x) for x in pattern))))
        for x in pattern:
            d.g(49, repr(float(x)))
            d.g(74, 0)
        handle += 1
    d.g(0, 'ENDTAB')
    # LAYER
    table_head(d, version, 'LAYER', '2', len(LAYERS))
    handle = 0x40
    for name, colour, ltype, weight in LAYERS:
        entry_head(d, version, 'LAYER', '%X' % handle, '2', 'AcDbLayerTableRecord')
        d.g(2, name); d.g(70, 0); d.g(62, colour); d.g(6, ltype)
        if version == 15:
            d.g(370, weight)
            d.g(390, 'F')
        handle += 1
    d.g(0, 'ENDTAB')
    # STYLE
    table_head(d, version, 'STYLE', '3', 1)
    entry_head(d, version, 'STYLE', '11', '3', 'AcDbTextStyleTableRecord')
    d.g(2, 'STANDARD'); d.g(70, 0); d.g(40, '0.0'); d.g(41, '1.0'); d.g(50, '0.0'); d.g(71, 0)
    d.g(42, '2.5'); d.g(3, 'arial.ttf'); d.g(4, '')
    d.g(0, 'ENDTAB')
    # VIEW, UCS
    table_head(d, version, 'VIEW', '6', 0)
    d.g(0, 'ENDTAB')
    table_head(d, version, 'UCS', '7', 0)
    d.g(0, 'ENDTAB')
    # APPID
    table_head(d, version, 'APPID', '9', 1)
    entry_head(d, version, 'APPID', '12', '9', 'AcDbRegAppTableRecord')
    d.g(2, 'ACAD'); d.g(70, 0)
    d.g(0, 'ENDTAB')
    # DIMSTYLE
    d.g(0, 'TABLE'); d.g(2, 'DIMSTYLE'); d.g(5, 'A')
    if version == 15:
        d.g(330, 0)
    d.g(100, 'AcDbSymbolTable'); d.g(70, 1)
    if version == 15:
        d.g(100, 'AcDbDimStyleTable'); d.g(71, 0)
    d.g(0, 'DIMSTYLE'); d.g(105, '27')
    if version == 15:
        d.g(330, 'A')
    d.g(100, 'AcDbSymbolTableRecord'); d.g(100, 'AcDbDimStyleTableRecord')
    d.g(2, 'STANDARD'); d.g(70, 0)
    d.g(0, 'ENDTAB')
    # BLOCK_RECORD
    table_head(d, version, 'BLOCK_RECORD', '1', 2)
    entry_head(d, version, 'BLOCK_RECORD', '18', '1', 'AcDbBlockTableRecord')
    d.g(2, '*Model_Space')
    if version == 15:
        d.g(340, '0')
    entry_head(d, version, 'BLOCK_RECORD', '1C', '1', 'AcDbBlockTableRecord')
    d.g(2, '*Paper_Space')
    if version == 15:
        d.g(340, '0')
    d.g(0, 'ENDTAB')
    d.g(0, 'ENDSEC')


def blocks_section(d, version):
    d.g(0, 'SECTION'); d.g(2, 'BLOCKS')
    for name, owner, begin, end, paper in (('*Model_Space', '18', '1A', '1B', False),
                                           ('*Paper_Space', '1C', '1D', '1E', True)):
        d.g(0, 'BLOCK'); d.g(5, begin)
        if version == 15:
            d.g(330, owner)
        d.g(100, 'AcDbEntity')
        if paper:
            d.g(67, 1)
        d.g(8, '0'); d.g(100, 'AcDbBlockBegin'); d.g(2, name); d.g(70, 0)
        d.g(10, '0.0'); d.g(20, '0.0'); d.g(30, '0.0'); d.g(3, name); d.g(1, '')
        d.g(0, 'ENDBLK'); d.g(5, end)
        if version == 15:
            d.g(330, owner)
        d.g(100, 'AcDbEntity')
        if paper:
            d.g(67, 1)
        d.g(8, '0'); d.g(100, 'AcDbBlockEnd')
    d.g(0, 'ENDSEC')


def objects_section(d, version):
    d.g(0, 'SECTION'); d.g(2, 'OBJECTS')
    d.g(0, 'DICTIONARY'); d.g(5, 'C')
    if version == 15:
        d.g(330, 0)
    d.g(100, 'AcDbDictionary')
    d.g(3, 'ACAD_GROUP'); d.g(350, 'D')
    d.g(0, 'DICTIONARY'); d.g(5, 'D')
    # The group dictionary belongs to the root dictionary in every release; readers repair a missing owner.
    d.g(330, 'C')
    d.g(100, 'AcDbDictionary')
    d.g(0, 'ENDSEC')


def templates():
    result = []
    for version in (14, 15):
        head = Dxf()
        header_section(head, version)
        if version == 15:
            head.g(0, 'SECTION'); head.g(2, 'CLASSES'); head.g(0, 'ENDSEC')
        tables_section(head, version)
        blocks_section(head, version)
        foot = Dxf()
        objects_section(foot, version)
        result.append(('AcadHeader%d' % version, head.text()))
        result.append(('AcadFooter%d' % version, foot.text()))
    return result


def escape(text):
    return text.replace('\\', '\\\\').replace('\t', '\\t').replace('\r', '\\r').replace('\n', '\\n')


def write_dxf():
    lines = ['Object\tContent'] + ['%s\t%s' % (name, escape(text)) for name, text in templates()]
    with open(os.path.join(ROOT, 'catalogue', 'rows', 'DXF.tsv'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    write_grafik()
    write_dxf()
    print('%d symbol rows' % len(rows))
