// planning/index_witness.h: how a model's index learns that the key of one of its records was changed behind its back.
#pragma once

#include "abi/ref.h"
#include "runtime/text/host_string.h"

namespace zo {

/// Shared by an index and the keys that it covers. The index rebuilds itself when it finds `perime` set, and clears it.
struct CTemoinIndex final : CObjetRefCompte<> {
    bool perime = false;
};

/// A text by which a record is looked up: a task's UID, a resource's name, an end of a link. A copy takes only the
/// text.
class CCleIndexee {
public:
    CCleIndexee() = default;
    explicit CCleIndexee(CXString texte) : m_sTexte(std::move(texte)) {}
    CCleIndexee(const CCleIndexee& autre) : m_sTexte(autre.m_sTexte) {}
    CCleIndexee& operator=(const CCleIndexee& autre) { return *this = autre.m_sTexte; }
    CCleIndexee& operator=(const CXString& texte) {
        if (m_temoin && m_sTexte.Vue() != texte.Vue()) m_temoin->perime = true;
        m_sTexte = texte;
        return *this;
    }

    const CXString& Texte() const { return m_sTexte; }
    std::u16string_view Vue() const { return m_sTexte.Vue(); }
    const char16_t* c_str() const { return m_sTexte.c_str(); }
    bool empty() const { return m_sTexte.empty(); }

    /// From now on a change of the text is reported to `temoin`. A key has one witness: the previous one is marked, so
    /// an index that shares records with another stays right provided that it calls this again when it rebuilds.
    void Surveille(const Ref<CTemoinIndex>& temoin) {
        if (m_temoin && m_temoin != temoin) m_temoin->perime = true;
        m_temoin = temoin;
    }

private:
    CXString m_sTexte;
    Ref<CTemoinIndex> m_temoin;
};

}  // namespace zo
