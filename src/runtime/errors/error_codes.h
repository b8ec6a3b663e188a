// runtime/errors/error_codes.h: the errors that reach the language.
#pragma once

#include <cstdint>

namespace zo {

/// A comment lists the inserts that a raise passes, in order; a code without one takes none.
enum class EErreur : uint32_t {
    Aucune = 0,

    // General
    ValeurInvalide = 700001,     ///< the value
    ParametreInvalide = 700009,  ///< function name, description of the argument
    OperationImpossible = 700073,
    CoordonneeInvalide = 700090,
    FacteurInconnu = 700095,  ///< the name

    // Schedulers
    MotifRepetitionInvalide = 700002,       ///< the text from the offending character on
    ParametresPlanningIllisibles = 700003,  ///< data version, its oldest reader, this reader, oldest data read, reason
    ParametresRessourcesIllisibles = 700004,  ///< the same five, for resource and Gantt settings
    IndiceHorsLimites = 700005,               ///< index, lowest, highest
    DebutApresFin = 700006,
    HeureInvalide = 700007,       ///< the text
    DateInvalide = 700008,        ///< the text
    RessourceExistante = 700011,  ///< resource, description of the control
    RessourceInconnue = 700012,   ///< resource, description of the control (optional, not shown)
    PeriodeInvalide = 700014,     ///< category
    DateHeureAttendue = 700034,
    EntierAttendu = 700035,
    NumeroRessourceInvalide = 700049,  ///< the number
    AucunJourOuvre = 700062,
    AbsenceInvalide = 700107,

    // Gantt tasks and links
    LiensCirculaires = 700047,
    IdentifiantsTachesEnDouble = 700048,  ///< UID, title of the later task, title of the earlier one
    TacheInconnue = 700050,               ///< UID
    TacheSansIdentifiant = 700051,        ///< title
    IdentifiantTachePris = 700052,        ///< title, UID, the other task's title
    TacheLieeAElleMeme = 700053,          ///< title, UID
    LigneTacheInvalide = 700054,          ///< title, row number
    TacheSansDuree = 700055,              ///< title
    LienSansTache = 700056,
    LienSurMemeTache = 700057,       ///< UID
    TacheSansDebut = 700058,         ///< title
    LigneTacheInexistante = 700059,  ///< title, row number
    DebutTacheInvalide = 700060,     ///< title, the start as text
    DebutTacheAMinuit = 700061,
    TypeLienInvalide = 700063,  ///< the kind

    // Pivot tables
    CheminChampInvalide = 700016,  ///< the path
    RubriqueInconnue = 700017,     ///< item, source
    AucuneDimension = 700018,
    MemoireInsuffisante = 700019,
    CalculIncoherent = 700020,
    CalculSauveIllisible = 700021,
    ChampSauveAbsent = 700022,
    CalculAnnule = 700023,
    SourceInconnue = 700024,          ///< source
    RubriqueMesureInconnue = 700026,  ///< measure name, its position from 1, file
    AucunChampDeParcours = 700027,
    TropDeLignes = 700028,    ///< the maximum
    TropDeColonnes = 700029,  ///< the maximum
    TableauNonCalcule = 700030,
    ActualisationSansDate = 700031,
    RubriqueParcoursNonCle = 700032,  ///< item, source
    RubriqueAutreSource = 700036,     ///< source
    CalculSauveIncompatible = 700037,
    RubriqueManquante = 700038,             ///< source
    ProcedureSansValeur = 700039,           ///< procedure
    SelectionSansValeur = 700040,           ///< procedure
    BasesDifferentes = 700041,              ///< source, the previous database
    TexteCleAbsent = 700042,                ///< source
    SelectionNonBooleenne = 700043,         ///< procedure, the result as text
    DimensionNonCle = 700044,               ///< item, source
    EnteteInconnu = 700045,                 ///< name
    FiltreSansCle = 700046,                 ///< source
    VariableSourceInconnue = 700064,        ///< source name
    VariableSourceNonParcourable = 700065,  ///< source name
    MesureSansColonne = 700066,             ///< caption of the measure
    AucuneMesure = 700108,

    // Packages
    RacineInattendue = 700067,   ///< expected name, found name
    PartieNonEcrite = 700068,    ///< part path
    PartieIntrouvable = 700069,  ///< part path
    AttributManquant = 700070,   ///< path of the attribute
    DocumentInvalide = 700071,   ///< file name

    // Documents
    CouleurSurlignageInvalide = 700072,  ///< the colour
    ElementAutreType = 700074,
    DocumentAttendu = 700075,
    ElementSansParagraphe = 700076,
    NumerotationUtilisee = 700077,
    StyleUtilise = 700078,
    StyleExistant = 700079,
    MiseEnFormeIndisponible = 700080,
    MiseEnPageIndisponible = 700081,
    ParagrapheHorsTableau = 700082,
    CelluleIntrouvable = 700083,  ///< row, column, both from 1
    LangueInconnue = 700084,
    BordureSurFragment = 700086,
    SignetExistant = 700087,  ///< the name
    SommaireIntrouvable = 700088,
    LargeurColonneNonFixe = 700091,
    ObjetNonAttache = 700092,
    DocumentSansContenu = 700093,
    FragmentAutreDocument = 700094,
    ColonnesNonEgales = 700096,
    ColonnesNonPersonnalisees = 700097,

    // Compound files and encryption
    FichierCompositeNonEcrit = 700098,
    FichierCompositeInvalide = 700099,  ///< stream name
    ChiffrementNonSupporte = 700100,
    ChiffrementMalForme = 700101,
    EchecChiffrement = 700102,
    EchecDechiffrement = 700103,
    PaquetChiffreEndommage = 700104,
    MotDePasseIncorrect = 700105,
    VersionChiffrementIllisible = 700106,

    // Maps and toasts
    LatitudeInvalide = 700109,
    LongitudeInvalide = 700110,
    PolygoneIncomplet = 700111,
    PolyligneIncomplete = 700112,
    TailleImageInvalide = 700113,
    TypeNonPermis = 700114,
    ImageAttendue = 700115,  ///< name of the value's type

    // Diagrams
    DiagrammeInvalide = 700116,
    ExtremiteAttachee = 700117,
    ImageNonCreee = 700118,  ///< width, height
    FormeSansType = 700119,
};

}  // namespace zo
