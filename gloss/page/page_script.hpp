// The page's one script, inline: it draws a later word's details, written
// once in the first block of its form, when the word is hovered, focused or
// tapped, and lets the keyboard reach every word of the sections around the
// focus. Without it every word still shows its short gloss, and the details
// stand where they were written.
#pragma once

#include <string_view>

namespace gloss {

// A block without details finds the first block of its form by its word,
// as the first shows it: its own, or the one data-d names; data-f names
// which of the readings written comes first for it, which the copy then
// shows first. The blocks become focusable a section at a time: those of
// the first section at once, those of a section as it is laid out and
// those around the focus as it moves, and the rest while the browser is
// idle, so Tab walks every word without the page's markup setting tabindex
// on each.
// Once the page has loaded, each section not yet laid out is
// given a size close to its own (contain-intrinsic-size), worked out from its
// lines and words (those of a left-to-right run or of a fixed expression's
// unit counted one by one) at the width and height of the words laid out, scaled by
// how far that reckoning is from the real height of a dozen sections spread
// over the page (laid out for the purpose), so the page's height hardly
// changes as the reader scrolls.
inline constexpr std::string_view pageScript = R"(
(()=>{const m=document.querySelector('main');if(!m)return;let firsts=null;
const key=w=>w.firstChild.textContent;
function source(w){if(!firsts){firsts=new Map();for(const s of m.querySelectorAll('small')){const b=s.parentNode;
if(!b.hasAttribute('data-d')&&!firsts.has(key(b)))firsts.set(key(b),b)}}
return firsts.get(w.hasAttribute('data-d')?w.dataset.d:key(w))}
const own=w=>{const l=w.lastElementChild;return l&&l.tagName==='SMALL'?l:null};
function fill(w){if(own(w))return;const f=source(w),d=f&&own(f);if(!d)return;
const s=d.cloneNode(true),k=+w.dataset.f,r=s.querySelectorAll(':scope>dfn');if(k>0&&r[k])s.prepend(r[k]);w.append(s)}
const word=e=>{const w=e.target.closest?e.target.closest('.w,.u'):null;return w&&m.contains(w)?w:null};
function reach(s){if(!s||s.tagName!=='SECTION'||s.dataset.k)return;s.dataset.k=1;
for(const w of s.querySelectorAll('.w,.u'))w.tabIndex=0}
reach(m.firstElementChild);
m.addEventListener('contentvisibilityautostatechange',e=>{if(!e.skipped)reach(e.target)});
const rest=Array.from(m.children);let next=0;
function later(d){while(next<rest.length&&(!d||d.timeRemaining()>2))reach(rest[next++]);if(next<rest.length)idle(later)}
const idle=window.requestIdleCallback||(f=>setTimeout(f,50));idle(later);
function sizes(){const secs=m.querySelectorAll('section.t');if(secs.length<2)return;
const W=secs[0].clientWidth,sample=secs[0].querySelectorAll('.w,.u');if(!W||!sample.length)return;
let sw=0,rh=0;for(const e of sample){const c=getComputedStyle(e);sw+=e.offsetWidth+parseFloat(c.marginLeft)+parseFloat(c.marginRight);
rh=Math.max(rh,e.offsetHeight+parseFloat(c.marginBottom))}
const adv=sw/sample.length,pm=secs[0].firstElementChild?parseFloat(getComputedStyle(secs[0].firstElementChild).marginTop):0;
const est=s=>{let rows=0,gap=0;for(const p of s.children){if(p.tagName!=='P')continue;if(p.className!=='c')gap+=pm;let n=0;
for(const c of p.childNodes){if(c.nodeName==='BR'){rows+=Math.max(1,Math.ceil(n*adv/W));n=0}else if(c.nodeType===1)n+=c.dir||c.className==='x'?c.querySelectorAll('.w,.u').length||1:1}
rows+=Math.max(1,Math.ceil(n*adv/W))}return rows*rh+gap};
let real=0,guess=0;const seen=[];for(const s of secs){const r=s.getBoundingClientRect();if(r.top>innerHeight)break;seen.push(s);real+=r.height;guess+=est(s)}
const step=Math.max(1,Math.floor(secs.length/12));for(let n=seen.length+step;n<secs.length;n+=step){const s=secs[n];
s.style.contentVisibility='visible';real+=s.getBoundingClientRect().height;s.style.contentVisibility='';guess+=est(s)}
const k=guess>0&&real>0?real/guess:1;for(const s of secs)if(!seen.includes(s))s.style.containIntrinsicSize='auto '+Math.round(est(s)*k)+'px'}
addEventListener('load',()=>requestAnimationFrame(sizes));
m.addEventListener('mouseover',e=>{const w=word(e);if(w)fill(w)});
m.addEventListener('focusin',e=>{const w=word(e);if(!w)return;fill(w);const s=w.closest('section');
if(s){reach(s);reach(s.nextElementSibling);reach(s.previousElementSibling)}});
m.addEventListener('click',e=>{const w=word(e);if(w&&!w.hasAttribute('tabindex')){w.tabIndex=0;w.focus()}});
})();
)";

}  // namespace gloss
