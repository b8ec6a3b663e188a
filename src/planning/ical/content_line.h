// planning/ical/content_line.h: cuts iCalendar text into unfolded lines, and each line into name, parameters and value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zo {

/// Whether `texte` is the keyword `mot`, whatever its case, its accents and the blanks around it.
bool bEstMotICS(std::string_view texte, std::string_view mot);

/// A control character other than a tab or a line break: a calendar's text cannot hold one, and has no escape for it.
constexpr bool bControleRefuse(char32_t c) {
    return (c < U' ' && c != U'\t' && c != U'\r' && c != U'\n') || c == 0x7F;
}

/// One line, in UTF-8, with its escapes undone.
struct CLigneContenuICS {
    struct STParametre {
        std::string nom, valeur;
    };

    std::string nom;                      ///< Without the blanks around it.
    std::vector<STParametre> parametres;  ///< In the order of the line; of a list, only the last item.
    std::string valeur;

    /// Most names are told apart by their length alone.
    bool bEst(std::string_view mot) const { return nom.size() == mot.size() && bEstMotICS(nom, mot); }
    /// The last value given to a parameter; empty when there is none.
    std::string_view sGetParametre(std::string_view nomParametre) const;
};

class CAnalyseurICS {
public:
    /// `texte` must outlive the parser.
    explicit CAnalyseurICS(std::string_view texte);

    /// Reads the next line that has a name; false at the end of the text. The calendar's VERSION line is not answered:
    /// it chooses how the following ones are read.
    bool bAnalyseLignesContenu(CLigneContenuICS& ligne);

private:
    std::string_view LitLignePhysique();
    /// Valid until the next call.
    std::string_view LitLigneDepliee();

    void Ouvre(std::string_view composant);
    void Ferme(std::string_view composant);
    bool bJusteSousLeCalendrier() const;
    /// One form for all the names that `bEstMotICS` takes for one.
    std::string sCleComposant(std::string_view composant);

    std::string_view m_reste;
    std::string m_sDepliee;
    bool m_bVersion1 = false;  ///< vCalendar 1.0, which has neither quotes, lists nor carets in its parameters.
    std::vector<std::string> m_composants;               ///< Those that are open, outermost first, by `sCleComposant`.
    std::unordered_map<std::string, size_t> m_premiers;  ///< Where each name first stands among them.
    /// For each byte above ASCII, the first byte that the host's comparison takes for it, once it has been asked.
    std::array<int16_t, 128> m_representants = kNonDemandes;
    static constexpr std::array<int16_t, 128> kNonDemandes = [] {
        std::array<int16_t, 128> table{};
        table.fill(-1);
        return table;
    }();
};

}  // namespace zo
