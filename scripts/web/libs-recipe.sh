# The recipe of the browser build's libraries, sourced by scripts/web/libs.sh: how each one is
# configured and built with Emscripten into $inst (from the unpacked sources, in $bld, with $jobs
# jobs). Any change here changes the cache key, so every checkout builds the libraries anew.
# Emscripten's ports are never used (-sUSE_*): they need a download and the cache is frozen.

cm() { # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  log "building $name"
  local t=$SECONDS
  emcmake cmake -S "$dir" -B "$bld/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$inst" -DCMAKE_PREFIX_PATH="$inst" -DCMAKE_FIND_ROOT_PATH="$inst" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$bld/$name.log" 2>&1 &&
    cmake --build "$bld/$name" -j "$jobs" >>"$bld/$name.log" 2>&1 &&
    cmake --install "$bld/$name" >>"$bld/$name.log" 2>&1 || {
    log "$name failed:"
    tail -30 "$bld/$name.log" >&2
    exit 1
  }
  log "$name done in $((SECONDS - t)) s"
}

build_libraries() {
  cm sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # zlib first: the game writes PNG screenshots with it, and FreeType uses this one too (its own
  # bundled copy would put a second zlib into the link).
  log "building zlib"
  t0=$SECONDS
  cp -a "$(src_dir zlib)" "$bld/zlib"
  (
    cd "$bld/zlib"
    emconfigure ./configure --static --prefix="$inst"
    emmake make -j "$jobs" libz.a
    mkdir -p "$inst/lib" "$inst/include"
    cp libz.a "$inst/lib/"
    cp zlib.h zconf.h "$inst/include/"
  ) >"$bld/zlib.log" 2>&1 || {
    log "zlib failed:"
    tail -30 "$bld/zlib.log" >&2
    exit 1
  }
  log "zlib done in $((SECONDS - t0)) s"
  cm freetype "$(src_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$inst/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$inst/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cm sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
  cm sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
  cm sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF
  cm box2d "$(src_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

  # OpenSSL: libcrypto only, portable C (no assembly, no threads), and of its algorithms only
  # what a cipher in EVP needs besides AES: the rest would double the build time on a small CI
  # machine and grow the module for nothing. Built out of its source tree.
  log "building openssl (libcrypto)"
  t0=$SECONDS
  ossl=$bld/openssl
  cp -a "$(src_dir openssl)" "$ossl"
  (
    cd "$ossl"
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-sock no-dso no-engine \
      no-tests no-ui-console no-afalgeng no-legacy no-comp no-ct no-ocsp no-srp no-ts no-cms \
      no-dgram no-srtp no-psk no-nextprotoneg no-ssl no-tls no-dtls no-des no-dsa no-dh no-ec \
      no-sm2 no-sm3 no-sm4 no-idea no-rc2 no-rc4 no-rc5 no-bf no-cast no-camellia no-seed no-aria \
      no-md4 no-mdc2 no-whirlpool no-rmd160 no-scrypt no-siphash no-blake2 no-chacha no-poly1305 \
      no-ocb no-cmp --prefix="$inst" --openssldir="$inst/ssl" --libdir=lib
    # The generated Makefile prefixes the tools with the host triple; emcc is the whole tool.
    sed -i 's/^CROSS_COMPILE=.*/CROSS_COMPILE=/' Makefile
    emmake make -j "$jobs" build_generated
    emmake make -j "$jobs" libcrypto.a
  ) >"$bld/openssl.log" 2>&1 || {
    log "openssl failed:"
    tail -30 "$bld/openssl.log" >&2
    exit 1
  }
  mkdir -p "$inst/include" "$inst/lib"
  cp -a "$ossl/include/openssl" "$inst/include/"
  cp "$ossl/libcrypto.a" "$inst/lib/"
  log "openssl done in $((SECONDS - t0)) s"
}
