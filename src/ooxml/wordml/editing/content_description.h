// ooxml/wordml/editing/content_description.h: describes what a paragraph is to build and insert.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ooxml/tree/node.h"
#include "runtime/text/host_string.h"

namespace zo {

class IFormatCaractereResolu;

/// A new drawing object, to which `applique` gives its properties once it is in place.
struct STImageAConstruire {
    bool bVML = false;
    std::function<void(IParagrapheDocument&, IObjetDessin&)> applique;
};

/// A copy of a drawing object of the same part.
struct STImageExistante {
    IObjetDessin& objet;
};

/// One text of a field's result or of a link, with the format of its run. What the run holds instead of a text, a tab,
/// a break, a symbol or a drawing, is `contenu`, of which the run is given a copy.
struct STTexteResultat {
    CXString texte;
    const IFormatCaractereResolu* format = nullptr;
    const CElementOOXML* contenu = nullptr;
};

/// A complex field. Without a result it has no separator: the update that follows gives it the result it has.
struct STDescriptionChamp {
    CXString instruction;
    const IFormatCaractereResolu* format = nullptr;  ///< Of the instruction's run.
    std::vector<STTexteResultat> resultat = {};
};

enum class EGenreSignet : uint32_t { Debut = 0, Fin = 1, LesDeux = 2 };

struct STDescriptionSignet {
    EGenreSignet genre = EGenreSignet::Debut;
    int32_t id = -1;
    CXString nom;
};

/// What else a link was read with, kept as it stands (UTF-8; an empty text is an absent one).
struct STAttributsLien {
    std::string ancre;  ///< Of an address only: the place that it opens in its target.
    std::string cadreCible;
    std::string emplacement;
    std::optional<bool> historique;
};

/// A link around the texts that it shows, or around an empty one.
struct STDescriptionLien {
    bool bExterne = false;
    CXString destination;  ///< An address, or else the name of a bookmark.
    CXString infobulle;
    STAttributsLien gardes = {};
    std::vector<STTexteResultat> textes = {};
};

using DescriptionContenu = std::variant<std::monostate, STImageAConstruire, STImageExistante, STDescriptionChamp,
                                        STDescriptionSignet, STDescriptionLien>;

}  // namespace zo
