// The page's one script, inline: it draws a later word's details, written
// once in the first block of its form, when the word is hovered, focused or
// tapped, and lets the keyboard reach every word of the sections around the
// focus. Without it every word still shows its short gloss, and the details
// stand where they were written.
#pragma once

#include <string_view>

namespace gloss {

// A block without details finds its first by data-d (an id) or else by its
// word, the same as the first block shows it; data-f names which of the
// readings written comes first for it, which the copy then shows first.
inline constexpr std::string_view pageScript = R"(
(()=>{const m=document.querySelector('main');if(!m)return;let firsts=null;
const key=w=>w.firstChild.textContent;
function source(w){if(w.dataset.d)return document.getElementById(w.dataset.d);
if(!firsts){firsts=new Map();for(const s of m.querySelectorAll('small')){const b=s.parentNode;if(!b.dataset.d&&!firsts.has(key(b)))firsts.set(key(b),b)}}
return firsts.get(key(w))}
function fill(w){if(w.lastElementChild.tagName==='SMALL')return;const f=source(w);if(!f||f.lastElementChild.tagName!=='SMALL')return;
const s=f.lastElementChild.cloneNode(true),k=+w.dataset.f,r=s.querySelectorAll(':scope>dfn');if(k>0&&r[k])s.prepend(r[k]);w.append(s)}
const word=e=>{const w=e.target.closest?e.target.closest('.w,.u'):null;return w&&m.contains(w)?w:null};
function reach(s){if(!s||s.tagName!=='SECTION'||s.dataset.k)return;s.dataset.k=1;
for(const w of s.querySelectorAll('.w:not([tabindex]),.u:not([tabindex])'))w.tabIndex=0}
m.addEventListener('mouseover',e=>{const w=word(e);if(w)fill(w)});
m.addEventListener('focusin',e=>{const w=word(e);if(!w)return;fill(w);const s=w.closest('section');
if(s){reach(s);reach(s.nextElementSibling);reach(s.previousElementSibling)}});
m.addEventListener('click',e=>{const w=word(e);if(w&&!w.hasAttribute('tabindex')){w.tabIndex=0;w.focus()}});
})();
)";

}  // namespace gloss
