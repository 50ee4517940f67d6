package org.tonvale.beatbound;

import android.content.Intent;
import android.database.Cursor;
import android.net.Uri;
import android.os.Bundle;
import android.provider.OpenableColumns;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, plus the platform pieces the native side asks for through JNI
 * (platform/device). A picked document is copied into the app's cache and handed to the native
 * side as a path, where it arrives as a dropped file: the import takes it from there, copies it
 * into the data folder and the cache copy is deleted at the next pick.
 */
public class BeatboundActivity extends SDLActivity {
    private static final String TAG = "Beatbound";
    private static final int PICK_AUDIO = 3201;
    private static final String PICKED_FOLDER = "picked";

    /** Hands the local copy of a picked document to the game (DocumentPicker.cpp). */
    private static native void nativeDocumentPicked(String path);

    /** Called by Engine::DocumentPicker::Open on the game thread; the picker runs on the UI thread. */
    public void openAudioDocument() {
        runOnUiThread(() -> {
            Intent intent = new Intent(Intent.ACTION_OPEN_DOCUMENT);
            intent.addCategory(Intent.CATEGORY_OPENABLE);
            intent.setType("audio/*");
            // Some providers list OGG and FLAC under application/*.
            intent.putExtra(Intent.EXTRA_MIME_TYPES,
                    new String[] {"audio/*", "application/ogg", "application/x-flac"});
            try {
                startActivityForResult(intent, PICK_AUDIO);
            } catch (android.content.ActivityNotFoundException e) {
                Log.w(TAG, "[Import] no document picker on this device");
            }
        });
    }

    /** Called by Engine::Device::ShareText. */
    public void shareText(String text) {
        runOnUiThread(() -> {
            Intent intent = new Intent(Intent.ACTION_SEND);
            intent.setType("text/plain");
            intent.putExtra(Intent.EXTRA_TEXT, text);
            startActivity(Intent.createChooser(intent, null));
        });
    }

    @Override
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {
        super.onActivityResult(requestCode, resultCode, data);
        if (requestCode != PICK_AUDIO || resultCode != RESULT_OK || data == null || data.getData() == null) return;
        final Uri uri = data.getData();
        // Copied off the UI thread: a song is megabytes, and the provider may be remote.
        new Thread(() -> {
            File copy = copyToCache(uri);
            if (copy != null) nativeDocumentPicked(copy.getAbsolutePath());
        }, "picked-document").start();
    }

    private File copyToCache(Uri uri) {
        File folder = new File(getCacheDir(), PICKED_FOLDER);
        File[] old = folder.listFiles();
        if (old != null) for (File f : old) f.delete();
        if (!folder.isDirectory() && !folder.mkdirs()) return null;
        File target = new File(folder, safeName(displayName(uri)));
        try (InputStream in = getContentResolver().openInputStream(uri);
             OutputStream out = new FileOutputStream(target)) {
            if (in == null) return null;
            byte[] buffer = new byte[1 << 16];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
            return target;
        } catch (IOException | SecurityException e) {
            Log.w(TAG, "[Import] cannot copy the picked document: " + e.getMessage());
            target.delete();
            return null;
        }
    }

    private String displayName(Uri uri) {
        try (Cursor c = getContentResolver().query(uri, new String[] {OpenableColumns.DISPLAY_NAME}, null, null, null)) {
            if (c != null && c.moveToFirst()) {
                String name = c.getString(0);
                if (name != null && !name.isEmpty()) return name;
            }
        } catch (SecurityException e) {
            Log.w(TAG, "[Import] no name for the picked document");
        }
        return "song";
    }

    /** The provider's name kept for the song's title, without anything that could leave the folder. */
    private static String safeName(String name) {
        String base = name.replace('/', '_').replace('\\', '_');
        if (base.equals(".") || base.equals("..") || base.isEmpty()) base = "song";
        return base;
    }
}
