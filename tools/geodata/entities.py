# SPDX-License-Identifier: GPL-3.0-or-later
"""The 346 DXCC entities: key, name, group and how to find their land.

Each entity has a list of selectors over the DCW polygons (see
make_geodata.py for the syntax) and a reference point (latitude, longitude
in degrees, east and north positive) whose square it always lists, so an
entity that neither map draws still has one square and one that a map
draws off its true place (DCW puts Norfolk Island a tenth of a degree too
far east) keeps its own. The points, and the islands of EXTRA_ISLANDS, are
the hand table of this generator: public coordinates of small islands,
reefs and enclaves that the maps draw too small, misplaced or not at all.
"""

# Boxes are (west, south, east, north) in degrees east; a DCW part (an outer
# ring with its holes) is taken when the centre of its bounding box lies in
# the box.
B_GM_SHETLAND = (-2.5, 59.45, -0.5, 61.0)
B_IG9 = (11.8, 35.4, 12.95, 36.9)
# Sicily's box stops north of Pantelleria, which belongs to African Italy;
# the second box takes the islets off Sicily's south-east cape.
B_IT9 = (11.9, 36.85, 15.7, 38.85)
B_IT9_SOUTH = (14.5, 36.55, 15.7, 36.85)
B_JW_BEAR = (18.5, 74.2, 19.5, 74.6)
B_TA1 = (26.0, 40.4, 29.1, 42.2)
B_3B6 = (56.0, -17.0, 60.0, -10.0)
B_3B8 = (56.5, -20.7, 58.0, -19.8)
B_3B9 = (63.0, -20.0, 64.0, -19.5)
B_3C0 = (5.5, -1.6, 5.7, -1.3)
B_3D2C = (174.4, -21.9, 174.8, -21.6)
B_3D2R = (176.9, -12.7, 177.3, -12.3)
B_3YP = (-91.5, -69.2, -90.2, -68.6)
B_BV9P = (116.5, 20.5, 117.0, 20.9)
B_CE0X = (-80.3, -26.5, -79.7, -26.1)
B_CE0Y = (-109.5, -27.3, -105.3, -26.4)
B_CE0Z = (-81.0, -34.0, -78.7, -33.4)
B_VP8H = (-63.0, -63.4, -53.5, -60.8)
B_VP8O = (-47.0, -61.2, -44.0, -60.3)
B_CT3 = (-17.5, 29.8, -15.7, 33.3)
B_CU = (-31.5, 36.8, -24.5, 40.0)
B_CY0 = (-60.3, 43.85, -59.6, 44.05)
B_CY9 = (-60.3, 47.1, -60.0, 47.3)
B_E5N = (-166.5, -14.0, -157.0, -8.0)
B_E5S = (-166.0, -22.5, -157.0, -18.0)
B_EA6 = (1.0, 38.5, 4.5, 40.2)
B_EA8 = (-18.5, 27.5, -13.0, 29.5)
B_EA9 = (-5.5, 35.0, -2.4, 35.95)
B_FKC = (158.0, -22.0, 160.0, -19.0)
B_FOA = (-155.0, -28.5, -143.0, -21.7)
B_FOM = (-141.0, -11.0, -138.0, -7.5)
B_FTG = (47.2, -11.65, 47.45, -11.45)
B_FTJ = (39.5, -22.6, 43.0, -16.9)
B_FTT = (54.4, -16.0, 54.6, -15.8)
B_FTW = (50.0, -47.0, 53.0, -45.8)
B_FTX = (68.0, -50.5, 71.0, -48.3)
B_FTZ = (77.3, -39.0, 78.0, -37.5)
B_GI = (-8.3, 54.0, -5.3, 55.5)
B_H40 = (165.3, -12.6, 170.5, -9.6)
B_HC8 = (-92.5, -1.6, -89.0, 1.7)
B_HK0A = (-82.0, 12.0, -79.5, 14.5)
B_HK0M = (-81.7, 3.9, -81.4, 4.1)
B_IS = (7.8, 38.7, 10.0, 41.35)
B_JDM = (153.9, 24.2, 154.1, 24.35)
B_JDO = (140.8, 24.0, 142.5, 27.8)
B_JX = (-9.2, 70.7, -7.8, 71.2)
B_KH1 = (-176.7, 0.1, -176.4, 0.9)
B_KH3 = (-169.7, 16.6, -169.4, 16.8)
B_KH4 = (-177.5, 28.1, -177.2, 28.3)
B_KH5P = (-162.3, 5.8, -161.9, 6.0)
B_KH5J = (-160.1, -0.45, -159.9, -0.3)
B_KH7K = (-178.5, 28.3, -178.2, 28.5)
B_KH8S = (-171.2, -11.2, -171.0, -10.9)
B_KH9 = (166.5, 19.2, 166.7, 19.35)
# DCW files the Northwestern Hawaiian Islands (Kure aside) under UM.
B_NWHI = (-176.5, 23.0, -163.0, 28.0)
B_KP1 = (-75.1, 18.3, -74.9, 18.5)
B_KP5 = (-67.52, 18.36, -67.46, 18.41)
B_OJ0 = (19.05, 60.25, 19.2, 60.35)
B_PJ4 = (-68.5, 11.9, -68.1, 12.4)
B_PJ5 = (-63.3, 17.4, -62.9, 17.7)
B_PY0F = (-34.0, -4.0, -32.3, -3.7)
B_PY0S = (-29.5, 0.8, -29.2, 1.0)
B_PY0T = (-29.5, -20.7, -28.7, -20.3)
B_R1FJ = (44.0, 79.5, 66.0, 82.1)
B_SV5 = (26.25, 35.3, 30.0, 37.55)
B_SV9 = (23.3, 34.7, 26.4, 35.75)
B_T30 = (172.0, -3.0, 177.5, 4.0)
B_T31 = (-175.0, -5.0, -170.0, -2.5)
B_T32 = (-161.0, -12.0, -150.0, 5.0)
B_T33 = (169.4, -1.0, 169.7, -0.75)
B_TI9 = (-87.2, 5.4, -86.9, 5.7)
B_TK = (8.4, 41.3, 9.7, 43.1)
B_VK0M = (158.6, -55.0, 159.2, -54.3)
B_VK9L = (158.8, -31.9, 159.4, -31.4)
B_VK9M = (155.7, -17.5, 156.0, -17.3)
B_VK9W = (149.9, -16.4, 150.1, -16.1)
B_VP6D = (-124.9, -24.8, -124.7, -24.6)
B_VP8G = (-39.0, -55.5, -34.0, -53.5)
B_VP8S = (-29.0, -60.0, -26.0, -56.0)
B_XF4 = (-115.0, 18.2, -110.5, 19.5)
B_YV0 = (-63.8, 15.5, -63.5, 15.8)
B_ZD7 = (-6.0, -16.2, -5.5, -15.8)
B_ZD8 = (-14.5, -8.1, -14.2, -7.8)
B_ZD9 = (-13.0, -41.0, -9.0, -37.0)
B_ZL7 = (-177.5, -44.6, -175.8, -43.5)
B_ZL8 = (-179.5, -31.5, -177.5, -29.0)
B_ZL9 = (165.0, -53.0, 179.5, -47.6)
B_ZS8 = (37.5, -47.1, 38.1, -46.6)


def inside(code, box):
    return ('in', code, box)


def outside(code, *boxes):
    return ('out', code, boxes)


def whole(code):
    return ('in', code, None)


def clipped(code, area):
    """Parts of code cut to a named area of make_geodata.CLIP_AREAS."""
    return ('clip', code, area)


# Subjects of the Russian Federation that count as Asiatic Russia (the
# regions with call areas 8, 9 and 0, Komi and Perm included).
RU_ASIA = ('AL', 'ALT', 'AMU', 'BA', 'BU', 'CHE', 'CHU', 'IRK', 'KAM', 'KEM',
           'KGN', 'KHA', 'KHM', 'KK', 'KO', 'KYA', 'MAG', 'NVS', 'OMS', 'ORE',
           'PER', 'PRI', 'SA', 'SAK', 'SVE', 'TOM', 'TY', 'TYU', 'YAN', 'YEV',
           'ZAB')


# (key, name, group, selectors, reference point or None)
# Selectors whose code holds a '.' name a DCW state, e.g. 'US.HI';
# outside('US.*', 'AK', 'HI') takes every state of the country but those.
ENTITIES = [
    ('*4U1V', 'Vienna Intl Ctr', '', [], (48.235, 16.417)),
    ('*GM/s', 'Shetland Islands', '', [inside('GB', B_GM_SHETLAND)], (60.3, -1.3)),
    ('*IG9', 'African Italy', 'IT', [inside('IT', B_IG9)], (35.5, 12.6)),
    ('*IT9', 'Sicily', 'IT', [inside('IT', B_IT9), inside('IT', B_IT9_SOUTH)], (37.5, 14.0)),
    ('*JW/b', 'Bear Island', 'NO', [inside('SJ', B_JW_BEAR)], (74.43, 19.05)),
    ('*TA1', 'European Turkey', '', [inside('TR', B_TA1)], (41.2, 27.5)),
    ('1A', 'Sov Mil Order of Malta', '', [], (41.906, 12.480)),
    ('1S', 'Spratly Islands', '', [], (8.64, 111.92)),
    ('3A', 'Monaco', '', [whole('MC')], (43.73, 7.42)),
    ('3B6', 'Agalega & St. Brandon', '', [inside('MU', B_3B6)], (-10.4, 56.6)),
    ('3B8', 'Mauritius', '', [inside('MU', B_3B8)], (-20.2, 57.5)),
    ('3B9', 'Rodriguez Island', '', [inside('MU', B_3B9)], (-19.7, 63.4)),
    ('3C', 'Equatorial Guinea', '', [outside('GQ', B_3C0)], (1.6, 10.5)),
    ('3C0', 'Annobon Island', '', [inside('GQ', B_3C0)], (-1.43, 5.63)),
    ('3D2', 'Fiji', '', [outside('FJ', B_3D2C, B_3D2R)], (-17.8, 178.0)),
    ('3D2/c', 'Conway Reef', '', [inside('FJ', B_3D2C)], (-21.75, 174.63)),
    ('3D2/r', 'Rotuma Island', '', [inside('FJ', B_3D2R)], (-12.5, 177.07)),
    ('3DA', 'Kingdom of Eswatini', '', [whole('SZ')], (-26.5, 31.5)),
    ('3V', 'Tunisia', '', [whole('TN')], (35.0, 9.5)),
    ('3W', 'Vietnam', '', [whole('VN')], (16.0, 107.0)),
    ('3X', 'Guinea', '', [whole('GN')], (10.5, -11.0)),
    ('3Y/b', 'Bouvet', '', [whole('BV')], (-54.42, 3.36)),
    ('3Y/p', 'Peter 1 Island', '', [inside('AQ', B_3YP)], (-68.78, -90.6)),
    ('4J', 'Azerbaijan', '', [whole('AZ')], (40.4, 47.8)),
    ('4L', 'Georgia', '', [whole('GE')], (42.0, 43.5)),
    ('4O', 'Montenegro', '', [whole('ME')], (42.8, 19.3)),
    ('4S', 'Sri Lanka', '', [whole('LK')], (7.9, 80.7)),
    ('4U1I', 'ITU HQ', '', [], (46.21, 6.14)),
    ('4U1U', 'United Nations HQ', '', [], (40.749, -73.968)),
    ('4W', 'Timor - Leste', '', [whole('TL')], (-8.8, 125.7)),
    ('4X', 'Israel', '', [whole('IL')], (31.5, 34.9)),
    ('5A', 'Libya', '', [whole('LY')], (27.0, 17.0)),
    ('5B', 'Cyprus', '', [whole('CY')], (35.0, 33.2)),
    ('5H', 'Tanzania', '', [whole('TZ')], (-6.5, 35.0)),
    ('5N', 'Nigeria', '', [whole('NG')], (9.5, 8.0)),
    ('5R', 'Madagascar', '', [whole('MG')], (-19.0, 46.7)),
    ('5T', 'Mauritania', '', [whole('MR')], (20.0, -10.5)),
    ('5U', 'Niger', '', [whole('NE')], (17.0, 9.5)),
    ('5V', 'Togo', '', [whole('TG')], (8.5, 1.0)),
    ('5W', 'Samoa', '', [whole('WS')], (-13.8, -172.1)),
    ('5X', 'Uganda', '', [whole('UG')], (1.3, 32.4)),
    ('5Z', 'Kenya', '', [whole('KE')], (0.5, 38.0)),
    ('6W', 'Senegal', '', [whole('SN')], (14.5, -14.5)),
    ('6Y', 'Jamaica', '', [whole('JM')], (18.1, -77.3)),
    ('7O', 'Yemen', '', [whole('YE')], (15.5, 47.5)),
    ('7P', 'Lesotho', '', [whole('LS')], (-29.6, 28.2)),
    ('7Q', 'Malawi', '', [whole('MW')], (-13.3, 34.0)),
    ('7X', 'Algeria', '', [whole('DZ')], (28.0, 2.6)),
    ('8P', 'Barbados', '', [whole('BB')], (13.17, -59.55)),
    ('8Q', 'Maldives', '', [whole('MV')], (3.2, 73.2)),
    ('8R', 'Guyana', '', [whole('GY')], (5.0, -58.9)),
    ('9A', 'Croatia', '', [whole('HR')], (45.1, 15.2)),
    ('9G', 'Ghana', '', [whole('GH')], (7.9, -1.0)),
    ('9H', 'Malta', '', [whole('MT')], (35.9, 14.4)),
    ('9J', 'Zambia', '', [whole('ZM')], (-13.1, 27.8)),
    ('9K', 'Kuwait', '', [whole('KW')], (29.3, 47.6)),
    ('9L', 'Sierra Leone', '', [whole('SL')], (8.5, -11.8)),
    ('9M2', 'West Malaysia', '', [inside('MY', (99.0, 0.5, 105.0, 7.5))], (3.9, 102.0)),
    ('9M6', 'East Malaysia', '', [inside('MY', (109.0, 0.5, 120.0, 8.0))], (3.5, 114.0)),
    ('9N', 'Nepal', '', [whole('NP')], (28.2, 84.1)),
    ('9Q', 'Dem. Rep. of the Congo', '', [whole('CD')], (-2.9, 23.7)),
    ('9U', 'Burundi', '', [whole('BI')], (-3.4, 29.9)),
    ('9V', 'Singapore', '', [whole('SG')], (1.35, 103.8)),
    ('9X', 'Rwanda', '', [whole('RW')], (-1.9, 29.9)),
    ('9Y', 'Trinidad & Tobago', '', [whole('TT')], (10.5, -61.3)),
    ('A2', 'Botswana', '', [whole('BW')], (-22.3, 24.7)),
    ('A3', 'Tonga', '', [whole('TO')], (-21.2, -175.2)),
    ('A4', 'Oman', '', [whole('OM')], (21.5, 55.9)),
    ('A5', 'Bhutan', '', [whole('BT')], (27.5, 90.4)),
    ('A6', 'United Arab Emirates', '', [whole('AE')], (24.0, 54.0)),
    ('A7', 'Qatar', '', [whole('QA')], (25.3, 51.2)),
    ('A9', 'Bahrain', '', [whole('BH')], (26.0, 50.55)),
    ('AP', 'Pakistan', '', [whole('PK')], (30.4, 69.3)),
    ('BS7', 'Scarborough Reef', '', [], (15.15, 117.76)),
    ('BV', 'Taiwan', '', [outside('TW', B_BV9P)], (23.7, 121.0)),
    ('BV9P', 'Pratas Island', '', [inside('TW', B_BV9P), inside('CN.TW', B_BV9P)], (20.7, 116.72)),
    ('BY', 'China', '', [outside('CN.*', 'HK', 'MO', 'TW')], (35.0, 103.0)),
    ('C2', 'Nauru', '', [whole('NR')], (-0.53, 166.93)),
    ('C3', 'Andorra', '', [whole('AD')], (42.5, 1.55)),
    ('C5', 'The Gambia', '', [whole('GM')], (13.45, -15.4)),
    ('C6', 'Bahamas', '', [whole('BS')], (24.5, -77.5)),
    ('C9', 'Mozambique', '', [whole('MZ')], (-18.7, 35.5)),
    ('CE', 'Chile', '', [outside('CL', B_CE0X, B_CE0Y, B_CE0Z)], (-33.4, -70.6)),
    ('CE0X', 'San Felix & San Ambrosio', '', [inside('CL', B_CE0X)], (-26.28, -80.1)),
    ('CE0Y', 'Easter Island', '', [inside('CL', B_CE0Y)], (-27.12, -109.35)),
    ('CE0Z', 'Juan Fernandez Islands', '', [inside('CL', B_CE0Z)], (-33.64, -78.85)),
    ('CE9', 'Antarctica', 'AQ', [outside('AQ', B_3YP, B_VP8H, B_VP8O)], (-77.85, 166.67)),
    ('CM', 'Cuba', '', [whole('CU')], (21.5, -79.5)),
    ('CN', 'Morocco', '', [whole('MA')], (32.0, -6.0)),
    ('CP', 'Bolivia', '', [whole('BO')], (-16.5, -64.7)),
    ('CT', 'Portugal', 'PT', [outside('PT', B_CT3, B_CU)], (39.5, -8.0)),
    ('CT3', 'Madeira Islands', 'PT', [inside('PT', B_CT3)], (32.75, -16.95)),
    ('CU', 'Azores', 'PT', [inside('PT', B_CU)], (38.5, -28.0)),
    ('CX', 'Uruguay', '', [whole('UY')], (-32.5, -55.8)),
    ('CY0', 'Sable Island', '', [inside('CA', B_CY0), inside('CA.NS', B_CY0)], (43.95, -59.92)),
    ('CY9', 'St. Paul Island', '', [inside('CA', B_CY9), inside('CA.NS', B_CY9)], (47.21, -60.15)),
    ('D2', 'Angola', '', [whole('AO')], (-12.3, 17.5)),
    ('D4', 'Cape Verde', '', [whole('CV')], (16.0, -24.0)),
    ('D6', 'Comoros', '', [whole('KM')], (-11.9, 43.9)),
    ('DL', 'Fed. Rep. of Germany', '', [whole('DE')], (51.0, 10.0)),
    ('DU', 'Philippines', '', [whole('PH')], (12.0, 122.0)),
    ('E3', 'Eritrea', '', [whole('ER')], (15.2, 39.8)),
    ('E4', 'Palestine', '', [whole('PS')], (31.9, 35.2)),
    ('E5/n', 'North Cook Islands', '', [inside('CK', B_E5N)], (-10.4, -161.0)),
    ('E5/s', 'South Cook Islands', '', [inside('CK', B_E5S)], (-21.2, -159.8)),
    ('E6', 'Niue', '', [whole('NU')], (-19.05, -169.87)),
    ('E7', 'Bosnia-Herzegovina', '', [whole('BA')], (44.2, 17.8)),
    ('EA', 'Spain', 'ES', [outside('ES', B_EA6, B_EA8, B_EA9)], (40.4, -3.7)),
    ('EA6', 'Balearic Islands', 'ES', [inside('ES', B_EA6)], (39.6, 2.9)),
    ('EA8', 'Canary Islands', 'ES', [inside('ES', B_EA8)], (28.3, -15.8)),
    ('EA9', 'Ceuta & Melilla', 'ES', [inside('ES', B_EA9)], (35.89, -5.32)),
    ('EI', 'Ireland', '', [whole('IE')], (53.4, -8.0)),
    ('EK', 'Armenia', '', [whole('AM')], (40.1, 45.0)),
    ('EL', 'Liberia', '', [whole('LR')], (6.4, -9.4)),
    ('EP', 'Iran', '', [whole('IR')], (32.4, 53.7)),
    ('ER', 'Moldova', '', [whole('MD')], (47.0, 28.4)),
    ('ES', 'Estonia', '', [whole('EE')], (58.6, 25.0)),
    ('ET', 'Ethiopia', '', [whole('ET')], (9.1, 40.5)),
    ('EU', 'Belarus', '', [whole('BY')], (53.7, 27.9)),
    ('EX', 'Kyrgyzstan', '', [whole('KG')], (41.2, 74.8)),
    ('EY', 'Tajikistan', '', [whole('TJ')], (38.9, 71.3)),
    ('EZ', 'Turkmenistan', '', [whole('TM')], (38.97, 59.6)),
    ('F', 'France', 'FR', [outside('FR', B_TK)], (46.5, 2.5)),
    ('FG', 'Guadeloupe', '', [whole('GP')], (16.25, -61.55)),
    ('FH', 'Mayotte', '', [whole('YT')], (-12.8, 45.15)),
    ('FJ', 'Saint Barthelemy', '', [whole('BL')], (17.9, -62.83)),
    ('FK', 'New Caledonia', '', [outside('NC', B_FKC)], (-21.3, 165.5)),
    ('FK/c', 'Chesterfield Islands', '', [inside('NC', B_FKC)], (-19.9, 158.3)),
    ('FM', 'Martinique', '', [whole('MQ')], (14.65, -61.0)),
    ('FO', 'French Polynesia', '', [outside('PF', B_FOA, B_FOM)], (-17.6, -149.4)),
    ('FO/a', 'Austral Islands', '', [inside('PF', B_FOA)], (-23.35, -149.47)),
    ('FO/c', 'Clipperton Island', '', [], (10.3, -109.22)),
    ('FO/m', 'Marquesas Islands', '', [inside('PF', B_FOM)], (-9.0, -139.5)),
    ('FP', 'St. Pierre & Miquelon', '', [whole('PM')], (46.9, -56.3)),
    ('FR', 'Reunion Island', '', [whole('RE')], (-21.1, 55.5)),
    ('FS', 'Saint Martin', '', [whole('MF')], (18.07, -63.06)),
    ('FT/g', 'Glorioso Islands', '', [inside('TF', B_FTG)], (-11.55, 47.3)),
    ('FT/j', 'Juan de Nova, Europa', '', [inside('TF', B_FTJ)], (-17.05, 42.72)),
    ('FT/t', 'Tromelin Island', '', [inside('TF', B_FTT)], (-15.89, 54.52)),
    ('FT/w', 'Crozet Island', '', [inside('TF', B_FTW)], (-46.4, 51.8)),
    ('FT/x', 'Kerguelen Islands', '', [inside('TF', B_FTX)], (-49.35, 70.2)),
    ('FT/z', 'Amsterdam & St. Paul Is.', '', [inside('TF', B_FTZ)], (-37.83, 77.55)),
    ('FW', 'Wallis & Futuna Islands', '', [whole('WF')], (-13.3, -176.2)),
    ('FY', 'French Guiana', '', [whole('GF')], (4.0, -53.0)),
    ('G', 'England', '', [clipped('GB', 'england')], (52.5, -1.5)),
    ('GD', 'Isle of Man', '', [whole('IM')], (54.23, -4.55)),
    ('GI', 'Northern Ireland', '', [inside('GB', B_GI)], (54.6, -6.7)),
    ('GJ', 'Jersey', '', [whole('JE')], (49.21, -2.13)),
    ('GM', 'Scotland', '', [clipped('GB', 'scotland')], (56.8, -4.2)),
    ('GU', 'Guernsey', '', [whole('GG')], (49.45, -2.58)),
    ('GW', 'Wales', '', [clipped('GB', 'wales')], (52.3, -3.7)),
    ('H4', 'Solomon Islands', '', [outside('SB', B_H40)], (-9.4, 160.0)),
    ('H40', 'Temotu Province', '', [inside('SB', B_H40)], (-10.7, 165.8)),
    ('HA', 'Hungary', '', [whole('HU')], (47.2, 19.5)),
    ('HB', 'Switzerland', '', [whole('CH')], (46.8, 8.2)),
    ('HB0', 'Liechtenstein', '', [whole('LI')], (47.15, 9.55)),
    ('HC', 'Ecuador', '', [outside('EC', B_HC8)], (-1.5, -78.5)),
    ('HC8', 'Galapagos Islands', '', [inside('EC', B_HC8)], (-0.7, -90.5)),
    ('HH', 'Haiti', '', [whole('HT')], (19.0, -72.4)),
    ('HI', 'Dominican Republic', '', [whole('DO')], (18.8, -70.2)),
    ('HK', 'Colombia', '', [outside('CO', B_HK0A, B_HK0M)], (4.6, -74.1)),
    ('HK0/a', 'San Andres & Providencia', '', [inside('CO', B_HK0A)], (12.55, -81.7)),
    ('HK0/m', 'Malpelo Island', '', [inside('CO', B_HK0M)], (4.0, -81.6)),
    ('HL', 'Republic of Korea', '', [whole('KR')], (36.5, 127.9)),
    ('HP', 'Panama', '', [whole('PA')], (8.5, -80.0)),
    ('HR', 'Honduras', '', [whole('HN')], (14.8, -86.6)),
    ('HS', 'Thailand', '', [whole('TH')], (15.0, 101.0)),
    ('HV', 'Vatican City', '', [whole('VA')], (41.903, 12.453)),
    ('HZ', 'Saudi Arabia', '', [whole('SA')], (24.0, 45.0)),
    ('I', 'Italy', 'IT', [outside('IT', B_IS)], (42.8, 12.5)),
    ('IS', 'Sardinia', 'IT', [inside('IT', B_IS)], (40.1, 9.0)),
    ('J2', 'Djibouti', '', [whole('DJ')], (11.8, 42.6)),
    ('J3', 'Grenada', '', [whole('GD')], (12.1, -61.7)),
    ('J5', 'Guinea-Bissau', '', [whole('GW')], (12.0, -15.0)),
    ('J6', 'St. Lucia', '', [whole('LC')], (13.9, -61.0)),
    ('J7', 'Dominica', '', [whole('DM')], (15.4, -61.35)),
    ('J8', 'St. Vincent', '', [whole('VC')], (13.25, -61.2)),
    ('JA', 'Japan', 'JA', [outside('JP', B_JDM, B_JDO)], (36.0, 138.0)),
    ('JD/m', 'Minami Torishima', 'JA', [inside('JP', B_JDM)], (24.29, 153.98)),
    ('JD/o', 'Ogasawara', 'JA', [inside('JP', B_JDO)], (27.1, 142.2)),
    ('JT', 'Mongolia', '', [whole('MN')], (46.9, 103.8)),
    ('JW', 'Svalbard', 'NO', [outside('SJ', B_JX)], (78.2, 15.6)),
    ('JX', 'Jan Mayen', 'NO', [inside('SJ', B_JX)], (71.0, -8.5)),
    ('JY', 'Jordan', '', [whole('JO')], (31.2, 36.5)),
    ('K', 'United States', 'US', [outside('US.*', 'AK', 'HI')], (39.8, -98.6)),
    ('KG4', 'Guantanamo Bay', 'US', [], (19.9, -75.15)),
    ('KH0', 'Mariana Islands', 'US', [whole('MP')], (15.2, 145.75)),
    ('KH1', 'Baker & Howland Islands', 'US', [inside('UM', B_KH1)], (0.2, -176.48)),
    ('KH2', 'Guam', 'US', [whole('GU')], (13.45, 144.8)),
    ('KH3', 'Johnston Island', 'US', [inside('UM', B_KH3)], (16.73, -169.53)),
    ('KH4', 'Midway Island', 'US', [inside('UM', B_KH4), inside('US.HI', B_KH4)], (28.21, -177.37)),
    ('KH5', 'Palmyra & Jarvis Islands', 'US', [inside('UM', B_KH5P), inside('UM', B_KH5J)], (5.88, -162.08)),
    ('KH6', 'Hawaii', 'US', [outside('US.HI', B_KH7K, B_KH4), inside('UM', B_NWHI)], (20.8, -156.3)),
    ('KH7K', 'Kure Island', 'US', [inside('US.HI', B_KH7K), inside('UM', B_KH7K)], (28.42, -178.33)),
    ('KH8', 'American Samoa', 'US', [outside('AS', B_KH8S)], (-14.3, -170.7)),
    ('KH8/s', 'Swains Island', '', [inside('AS', B_KH8S)], (-11.06, -171.08)),
    ('KH9', 'Wake Island', 'US', [inside('UM', B_KH9)], (19.28, 166.64)),
    ('KL', 'Alaska', 'US', [whole('US.AK')], (61.2, -149.9)),
    ('KP1', 'Navassa Island', 'US', [inside('UM', B_KP1)], (18.4, -75.01)),
    ('KP2', 'US Virgin Islands', 'US', [whole('VI')], (18.34, -64.9)),
    ('KP4', 'Puerto Rico', 'US', [outside('PR', B_KP5)], (18.2, -66.5)),
    ('KP5', 'Desecheo Island', 'US', [inside('PR', B_KP5)], (18.38, -67.49)),
    ('LA', 'Norway', 'NO', [whole('NO')], (60.5, 8.5)),
    ('LU', 'Argentina', '', [whole('AR')], (-34.6, -64.0)),
    ('LX', 'Luxembourg', '', [whole('LU')], (49.8, 6.1)),
    ('LY', 'Lithuania', '', [whole('LT')], (55.2, 23.9)),
    ('LZ', 'Bulgaria', '', [whole('BG')], (42.7, 25.5)),
    ('OA', 'Peru', '', [whole('PE')], (-9.2, -75.0)),
    ('OD', 'Lebanon', '', [whole('LB')], (33.9, 35.9)),
    ('OE', 'Austria', '', [whole('AT')], (47.5, 14.5)),
    ('OH', 'Finland', '', [whole('FI')], (62.0, 25.7)),
    ('OH0', 'Aland Islands', '', [outside('AX', B_OJ0)], (60.2, 20.0)),
    ('OJ0', 'Market Reef', '', [inside('AX', B_OJ0)], (60.3, 19.13)),
    ('OK', 'Czech Republic', '', [whole('CZ')], (49.8, 15.5)),
    ('OM', 'Slovak Republic', '', [whole('SK')], (48.7, 19.7)),
    ('ON', 'Belgium', '', [whole('BE')], (50.5, 4.5)),
    ('OX', 'Greenland', 'DK', [whole('GL')], (72.0, -40.0)),
    ('OY', 'Faroe Islands', 'DK', [whole('FO')], (62.0, -6.8)),
    ('OZ', 'Denmark', 'DK', [whole('DK')], (56.0, 10.0)),
    ('P2', 'Papua New Guinea', '', [whole('PG')], (-6.3, 145.0)),
    ('P4', 'Aruba', 'NL', [whole('AW')], (12.5, -69.97)),
    ('P5', 'DPR of Korea', '', [whole('KP')], (40.3, 127.5)),
    ('PA', 'Netherlands', 'NL', [whole('NL')], (52.1, 5.3)),
    ('PJ2', 'Curacao', 'NL', [whole('CW')], (12.17, -68.98)),
    ('PJ4', 'Bonaire', 'NL', [inside('BQ', B_PJ4)], (12.2, -68.26)),
    ('PJ5', 'Sint Eustatius & Saba', '', [inside('BQ', B_PJ5)], (17.5, -62.98)),
    ('PJ7', 'Sint Maarten', 'NL', [whole('SX')], (18.03, -63.06)),
    ('PY', 'Brazil', '', [outside('BR', B_PY0F, B_PY0S, B_PY0T)], (-15.8, -47.9)),
    ('PY0F', 'Fernando de Noronha', '', [inside('BR', B_PY0F)], (-3.85, -32.42)),
    ('PY0S', 'St. Peter & St. Paul', '', [inside('BR', B_PY0S)], (0.92, -29.35)),
    ('PY0T', 'Trindade & Martim Vaz', '', [inside('BR', B_PY0T)], (-20.5, -29.32)),
    ('PZ', 'Suriname', '', [whole('SR')], (4.0, -56.0)),
    ('R1FJ', 'Franz Josef Land', '', [inside('RU.ARK', B_R1FJ), inside('RU', B_R1FJ)], (80.6, 54.0)),
    ('S0', 'Western Sahara', '', [whole('EH')], (24.5, -13.0)),
    ('S2', 'Bangladesh', '', [whole('BD')], (23.7, 90.4)),
    ('S5', 'Slovenia', '', [whole('SI')], (46.1, 14.8)),
    ('S7', 'Seychelles', '', [whole('SC')], (-4.7, 55.5)),
    ('S9', 'Sao Tome & Principe', '', [whole('ST')], (0.3, 6.7)),
    ('SM', 'Sweden', '', [whole('SE')], (62.0, 15.0)),
    ('SP', 'Poland', '', [whole('PL')], (52.0, 19.0)),
    ('ST', 'Sudan', '', [whole('SD')], (15.6, 32.5)),
    ('SU', 'Egypt', '', [whole('EG')], (26.8, 30.8)),
    ('SV', 'Greece', 'GR', [outside('GR', B_SV5, B_SV9)], (39.0, 22.0)),
    ('SV/a', 'Mount Athos', 'GR', [clipped('GR', 'athos')], (40.16, 24.33)),
    ('SV5', 'Dodecanese', 'GR', [inside('GR', B_SV5)], (36.4, 28.2)),
    ('SV9', 'Crete', 'GR', [inside('GR', B_SV9)], (35.25, 24.8)),
    ('T2', 'Tuvalu', '', [whole('TV')], (-8.5, 179.2)),
    ('T30', 'Western Kiribati', '', [inside('KI', B_T30)], (1.35, 173.0)),
    ('T31', 'Central Kiribati', '', [inside('KI', B_T31)], (-2.8, -171.7)),
    ('T32', 'Eastern Kiribati', '', [inside('KI', B_T32)], (1.9, -157.4)),
    ('T33', 'Banaba Island', '', [inside('KI', B_T33)], (-0.86, 169.54)),
    ('T5', 'Somalia', '', [whole('SO')], (5.2, 46.2)),
    ('T7', 'San Marino', '', [whole('SM')], (43.94, 12.46)),
    ('T8', 'Palau', '', [whole('PW')], (7.5, 134.6)),
    ('TA', 'Turkey', '', [whole('TR')], (39.0, 35.0)),
    ('TF', 'Iceland', '', [whole('IS')], (64.9, -18.6)),
    ('TG', 'Guatemala', '', [whole('GT')], (15.5, -90.3)),
    ('TI', 'Costa Rica', '', [outside('CR', B_TI9)], (9.9, -84.1)),
    ('TI9', 'Cocos Island', '', [inside('CR', B_TI9)], (5.53, -87.05)),
    ('TJ', 'Cameroon', '', [whole('CM')], (5.7, 12.4)),
    ('TK', 'Corsica', 'FR', [inside('FR', B_TK)], (42.15, 9.1)),
    ('TL', 'Central African Republic', '', [whole('CF')], (6.6, 20.9)),
    ('TN', 'Congo (Republic of)', '', [whole('CG')], (-0.7, 15.2)),
    ('TR', 'Gabon', '', [whole('GA')], (-0.8, 11.6)),
    ('TT', 'Chad', '', [whole('TD')], (15.4, 18.7)),
    ('TU', 'Cote d\'Ivoire', '', [whole('CI')], (7.5, -5.5)),
    ('TY', 'Benin', '', [whole('BJ')], (9.3, 2.3)),
    ('TZ', 'Mali', '', [whole('ML')], (17.6, -4.0)),
    ('UA', 'European Russia', 'RU', [('ru_europe',)], (55.75, 37.6)),
    ('UA2', 'Kaliningrad', 'RU', [whole('RU.KGD')], (54.7, 20.5)),
    ('UA9', 'Asiatic Russia', 'RU', [whole('RU.' + s) for s in RU_ASIA], (55.0, 82.9)),
    ('UK', 'Uzbekistan', '', [whole('UZ')], (41.3, 64.6)),
    ('UN', 'Kazakhstan', '', [whole('KZ')], (48.0, 67.0)),
    ('UR', 'Ukraine', '', [whole('UA')], (49.0, 31.4)),
    ('V2', 'Antigua & Barbuda', '', [whole('AG')], (17.1, -61.8)),
    ('V3', 'Belize', '', [whole('BZ')], (17.2, -88.7)),
    ('V4', 'St. Kitts & Nevis', '', [whole('KN')], (17.3, -62.7)),
    ('V5', 'Namibia', '', [whole('NA')], (-22.6, 17.1)),
    ('V6', 'Micronesia', '', [whole('FM')], (6.9, 158.2)),
    ('V7', 'Marshall Islands', '', [whole('MH')], (7.1, 171.4)),
    ('V8', 'Brunei Darussalam', '', [whole('BN')], (4.5, 114.7)),
    ('VE', 'Canada', '', [outside('CA', B_CY0, B_CY9)], (45.4, -75.7)),
    ('VK', 'Australia', '', [outside('AU', B_VK0M, B_VK9L, B_VK9M, B_VK9W)], (-25.3, 133.8)),
    ('VK0H', 'Heard Island', '', [whole('HM')], (-53.1, 73.5)),
    ('VK0M', 'Macquarie Island', '', [inside('AU', B_VK0M), inside('AU.TAS', B_VK0M)], (-54.6, 158.87)),
    ('VK9C', 'Cocos (Keeling) Islands', '', [whole('CC')], (-12.17, 96.83)),
    ('VK9L', 'Lord Howe Island', '', [inside('AU', B_VK9L), inside('AU.NSW', B_VK9L)], (-31.55, 159.08)),
    ('VK9M', 'Mellish Reef', '', [inside('AU', B_VK9M)], (-17.41, 155.86)),
    ('VK9N', 'Norfolk Island', '', [whole('NF')], (-29.03, 167.95)),
    ('VK9W', 'Willis Island', '', [inside('AU', B_VK9W)], (-16.29, 149.97)),
    ('VK9X', 'Christmas Island', '', [whole('CX')], (-10.49, 105.62)),
    ('VP2E', 'Anguilla', '', [whole('AI')], (18.22, -63.05)),
    ('VP2M', 'Montserrat', '', [whole('MS')], (16.74, -62.19)),
    ('VP2V', 'British Virgin Islands', '', [whole('VG')], (18.43, -64.62)),
    ('VP5', 'Turks & Caicos Islands', '', [whole('TC')], (21.7, -71.8)),
    ('VP6', 'Pitcairn Island', '', [outside('PN', B_VP6D)], (-25.07, -130.1)),
    ('VP6/d', 'Ducie Island', '', [inside('PN', B_VP6D)], (-24.67, -124.79)),
    ('VP8', 'Falkland Islands', '', [whole('FK')], (-51.7, -59.5)),
    ('VP8/g', 'South Georgia Island', '', [inside('GS', B_VP8G)], (-54.3, -36.7)),
    ('VP8/h', 'South Shetland Islands', 'AQ', [inside('AQ', B_VP8H)], (-62.2, -58.9)),
    ('VP8/o', 'South Orkney Islands', 'AQ', [inside('AQ', B_VP8O)], (-60.7, -45.6)),
    ('VP8/s', 'South Sandwich Islands', '', [inside('GS', B_VP8S)], (-57.8, -26.5)),
    ('VP9', 'Bermuda', '', [whole('BM')], (32.3, -64.75)),
    ('VQ9', 'Chagos Islands', '', [whole('IO')], (-7.3, 72.4)),
    ('VR', 'Hong Kong', '', [whole('CN.HK')], (22.3, 114.2)),
    ('VU', 'India', '', [outside('IN.*', 'AN', 'LD')], (20.6, 79.0)),
    ('VU4', 'Andaman & Nicobar Is.', '', [whole('IN.AN')], (11.7, 92.7)),
    ('VU7', 'Lakshadweep Islands', '', [whole('IN.LD')], (10.6, 72.6)),
    ('XE', 'Mexico', '', [outside('MX', B_XF4)], (19.4, -99.1)),
    ('XF4', 'Revillagigedo', '', [inside('MX', B_XF4)], (18.8, -111.0)),
    ('XT', 'Burkina Faso', '', [whole('BF')], (12.3, -1.5)),
    ('XU', 'Cambodia', '', [whole('KH')], (12.6, 104.9)),
    ('XW', 'Laos', '', [whole('LA')], (18.0, 103.0)),
    ('XX9', 'Macao', '', [whole('CN.MO')], (22.17, 113.55)),
    ('XZ', 'Myanmar', '', [whole('MM')], (21.0, 96.0)),
    ('YA', 'Afghanistan', '', [whole('AF')], (33.9, 67.7)),
    ('YB', 'Indonesia', '', [whole('ID')], (-2.5, 118.0)),
    ('YI', 'Iraq', '', [whole('IQ')], (33.2, 43.7)),
    ('YJ', 'Vanuatu', '', [whole('VU')], (-15.4, 166.9)),
    ('YK', 'Syria', '', [whole('SY')], (35.0, 38.5)),
    ('YL', 'Latvia', '', [whole('LV')], (56.9, 24.6)),
    ('YN', 'Nicaragua', '', [whole('NI')], (12.9, -85.2)),
    ('YO', 'Romania', '', [whole('RO')], (45.9, 25.0)),
    ('YS', 'El Salvador', '', [whole('SV')], (13.8, -88.9)),
    ('YU', 'Serbia', '', [whole('RS')], (44.0, 21.0)),
    ('YV', 'Venezuela', '', [outside('VE', B_YV0)], (7.0, -66.0)),
    ('YV0', 'Aves Island', '', [inside('VE', B_YV0)], (15.67, -63.62)),
    ('Z2', 'Zimbabwe', '', [whole('ZW')], (-19.0, 29.2)),
    ('Z3', 'North Macedonia', '', [whole('MK')], (41.6, 21.7)),
    ('Z6', 'Republic of Kosovo', '', [whole('XK')], (42.6, 20.9)),
    ('Z8', 'South Sudan', '', [whole('SS')], (7.0, 30.0)),
    ('ZA', 'Albania', '', [whole('AL')], (41.2, 20.0)),
    ('ZB', 'Gibraltar', '', [whole('GI')], (36.14, -5.35)),
    ('ZC4', 'UK Base Areas on Cyprus', '', [], (34.58, 32.98)),
    ('ZD7', 'St. Helena', '', [inside('SH', B_ZD7)], (-15.95, -5.7)),
    ('ZD8', 'Ascension Island', '', [inside('SH', B_ZD8)], (-7.95, -14.37)),
    ('ZD9', 'Tristan da Cunha & Gough', '', [inside('SH', B_ZD9)], (-37.1, -12.3)),
    ('ZF', 'Cayman Islands', '', [whole('KY')], (19.3, -81.3)),
    ('ZK3', 'Tokelau Islands', '', [whole('TK')], (-9.2, -171.8)),
    ('ZL', 'New Zealand', '', [outside('NZ', B_ZL7, B_ZL8, B_ZL9)], (-41.3, 174.8)),
    ('ZL7', 'Chatham Islands', '', [inside('NZ', B_ZL7)], (-43.9, -176.5)),
    ('ZL8', 'Kermadec Islands', '', [inside('NZ', B_ZL8)], (-29.25, -177.9)),
    ('ZL9', 'N.Z. Subantarctic Is.', '', [inside('NZ', B_ZL9)], (-50.7, 166.1)),
    ('ZP', 'Paraguay', '', [whole('PY')], (-23.4, -58.4)),
    ('ZS', 'South Africa', '', [outside('ZA', B_ZS8)], (-29.0, 24.0)),
    ('ZS8', 'Prince Edward & Marion Is.', '', [inside('ZA', B_ZS8)], (-46.9, 37.75)),
]


# Islands of an entity that neither DCW nor Natural Earth 1:50m draws, by
# their public coordinates (latitude, longitude); their squares are listed
# besides the ones the maps give, so that a station on any of the islands
# fits its entity.
EXTRA_ISLANDS = {
    'A3': [(-18.65, -173.98), (-18.69, -174.13), (-19.80, -174.35),
           (-15.96, -173.77), (-15.60, -175.63)],  # Vava'u, Hunga, Lifuka, Niuatoputapu, Niuafo'ou
    'CE0X': [(-26.34, -79.89)],                     # San Ambrosio
    'E5/n': [(-9.0, -158.05), (-10.03, -161.09), (-10.88, -165.85),
             (-11.56, -165.42), (-13.25, -163.11)],  # Penrhyn, Rakahanga, Pukapuka, Nassau, Suwarrow
    'HK0/a': [(13.35, -81.37)],                     # Providencia
    'S7': [(-9.42, 46.35)],                         # Aldabra
    'T32': [(-9.96, -150.21), (-10.06, -152.31)],   # Caroline, Vostok
    'VP6': [(-23.93, -130.74)],                     # Oeno
    'ZD9': [(-40.32, -9.94)],                       # Gough
    'ZL8': [(-30.21, -178.46), (-30.54, -178.56), (-31.35, -178.90)],  # Macauley, Curtis, L'Esperance
    'ZL9': [(-52.55, 169.15), (-49.68, 178.77), (-47.75, 179.04)],     # Campbell, Antipodes, Bounty
}
