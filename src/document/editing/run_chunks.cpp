// document/editing/run_chunks.cpp: the sequences that stand for the elements of a run.
#include "document/editing/run_chunks.h"

#include <algorithm>

#include "document/editing/text_characters.h"

namespace zo {
namespace {

constexpr std::u16string_view kCaracteresDeCommande = u"\t\n\f\r\x1B\u2011\u00AD";
constexpr std::u16string_view kFinDeParagraphe = u"\r\n";
/// The two hyphens become the elements that a fragment's text reads as them, so that writing back what was read keeps
/// them: a file holds them as elements, and as characters of a text its readers may take them for others.
constexpr std::pair<std::u16string_view, EContenuRun> kSequences[] = {
    {u"\t", EContenuRun::Tabulation},         {u"\n", EContenuRun::SautLigne},
    {u"\f", EContenuRun::SautPage},           {u"\033A", EContenuRun::SautColonne},
    {u"\u2011", EContenuRun::TiretInsecable}, {u"\u00AD", EContenuRun::TiretConditionnel},
};

/// Whether a character ends a piece of text: one that stands for an element or that no saved file holds.
bool bFinDeTexte(char16_t c) {
    return kCaracteresDeCommande.find(c) != std::u16string_view::npos || !bTenuParXML(c);
}

bool bConsomme(std::u16string_view& texte, std::u16string_view sequence) {
    if (!texte.starts_with(sequence)) return false;
    texte.remove_prefix(sequence.size());
    return true;
}

}  // namespace

STMorceauRun LitMorceauRun(std::u16string_view& texte) {
    if (bConsomme(texte, kFinDeParagraphe)) return {};
    for (const auto& [sequence, contenu] : kSequences) {
        if (bConsomme(texte, sequence)) return {contenu, {}};
    }
    const std::u16string_view ordinaire =
        texte.substr(0, static_cast<size_t>(std::ranges::find_if(texte, bFinDeTexte) - texte.begin()));
    texte.remove_prefix(std::max<size_t>(ordinaire.size(), 1));
    return {EContenuRun::Texte, ordinaire};
}

bool bTientDesElements(std::u16string_view texte) {
    return std::ranges::any_of(texte, bFinDeTexte);
}

}  // namespace zo
